list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DrawListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshBuilderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderRegistryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowCasterCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowFrustumTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StillWorldCacheTest.cpp
)
