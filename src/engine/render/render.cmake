# The drawing model: meshes and their builder, materials, drawable components, the draw list and the
# renderer interface with its null version. No GL here; the window back end draws from these.
target_sources(engine PRIVATE
  render/DrawList.cpp
  render/Frustum.cpp
  render/Light.cpp
  render/Material.cpp
  render/Mesh.cpp
  render/MeshBuilder.cpp
  render/MeshRenderer.cpp
  render/RenderRegistry.cpp
  render/Renderer.cpp
  render/ShadowCasterCache.cpp
  render/ShadowFrustum.cpp
  render/TextLabel3D.cpp
)
