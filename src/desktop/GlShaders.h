// The GL ES 3 shader sources of the renderer, one pair per kind of drawing. GlProgram puts the
// "#version 300 es" line and the precision statements in front of each.
//
// Vertex attribute slots shared with the buffers that feed them:
//   meshes (GlMeshCache, GlInstanceBuffer): 0 position, 1 normal, 2 colour, 3 uv, 4-7 model matrix
//   columns, 8 instance colour;
//   billboards and world labels: 0 position, 1 uv, 2 colour;
//   the interface: 0 pixel position, 1 uv, 2 colour (normalised bytes).
#pragma once

namespace orrivex::desktop::shaders {

// Lit (or unlit) meshes with the sun's shadow, hemisphere ambient light and distance fog.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Depth only, from the sun's point of view.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// The sky gradient behind everything, from one full-screen triangle.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// Camera-facing quads: particles (a soft disc unless they name a texture) and floating text.
extern const char* const BillboardVertex;
extern const char* const BillboardFragment;
// Interface triangles in screen pixels; the mask variant cuts a see-through circle ("UiCircleMask"),
// the solid one draws elements without a picture in their colour.
extern const char* const UiVertex;
extern const char* const UiFragment;
extern const char* const UiSolidFragment;
extern const char* const UiCircleMaskFragment;

} // namespace orrivex::desktop::shaders
