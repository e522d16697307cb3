# The GL ES 3 renderer's files, shared by the desktop window and the browser's WebGL 2 canvas: one
# list, so that a file added to the renderer is in both builds.
set(GL_RENDERER_SOURCES
  BillboardBuilder.cpp
  GlFrameTarget.cpp
  GlInstanceBuffer.cpp
  GlMeshCache.cpp
  GlProgram.cpp
  GlRenderer.cpp
  GlShaders.cpp
  GlShadowMap.cpp
  GlTextureCache.cpp
  GlUiRenderer.cpp
  GlWorldLayer.cpp
  LabelGeometry.cpp
  MeshBatches.cpp
)
