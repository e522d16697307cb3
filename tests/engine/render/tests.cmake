list(APPEND ENGINE_TEST_SOURCES
  render/DrawListTest.cpp
  render/MeshBuilderTest.cpp
  render/RenderRegistryTest.cpp
  render/ShadowCasterCacheTest.cpp
  render/ShadowFrustumTest.cpp
)
