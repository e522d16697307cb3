# The drawing model: meshes and their builder, materials, drawable components, the draw list and the
# renderer interface with its null version. No GL here; the window back end draws from these.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DrawList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Frustum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowCasterCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowFrustum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StillWorldCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLabel3D.cpp
)
