// The world under the main camera, drawn with GL ES 3: the sky gradient, the sun's shadow map, the
// opaque meshes (instanced per mesh and material), the blended ones back to front, particles as
// billboards and floating labels. The opaque world that stands still comes from a kept layer
// (StillWorldCache): only the screen rectangles where something moves, or a moving shadow can fall,
// are drawn again, and of big meshes only the parts that reach those pixels. The interface goes on top afterwards (GlUiRenderer). Needs a current
// GL context for its whole life.
#pragma once

#include "desktop/BillboardBuilder.h"
#include "desktop/GlInstanceBuffer.h"
#include "desktop/GlMeshCache.h"
#include "desktop/GlProgram.h"
#include "desktop/GlShadowMap.h"
#include "desktop/GlTextureCache.h"
#include "desktop/GlWorldLayer.h"
#include "desktop/LabelGeometry.h"
#include "desktop/MeshBatches.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillWorldCache.h"

#include <string>

namespace orrivex::engine {
class Camera;
class Light;
} // namespace orrivex::engine

namespace orrivex::desktop {

using engine::Camera;
using engine::DrawItem;
using engine::DrawList;
using engine::Light;
using engine::Mat4;
using engine::Renderer;
using engine::Scene;
using engine::Screen;
using engine::ShadowCasterCache;
using engine::StillWorldCache;
using engine::View;

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(GlTextureCache& textures) : textures_(textures) {}
    ~GlRenderer() override;

    bool Init(std::string& error);
    // Into the bound framebuffer; its size is the screen's.
    void Render(const Scene& scene, const Screen& screen) override;
    // The models standing on screens (meshes on the interface's layer, whose world positions are
    // screen pixels), over the interface already drawn: an orthographic view of the screen, lit by
    // the sun, without shadows or fog.
    void RenderInterfaceModels(const Scene& scene, const Screen& screen);

private:
    struct Dynamic {
        GLuint vao = 0, vbo = 0, ibo = 0;
        size_t vboBytes = 0, iboBytes = 0;
    };
    void DrawSky(const View& view);
    // Fits the sun's map to the view and brings it to its kept casters alone (or draws every caster,
    // without the kept layer: `movingCasters` stays null); the caller draws `movingCasters` over.
    bool PrepareShadowMap(const Scene& scene, const Camera& camera, const Light& light, Mat4& lightViewProjection,
                          const std::vector<size_t>*& movingCasters);
    void DrawCasters(const std::vector<DrawItem>& casters, const std::vector<size_t>* subset);
    // The pixels a draw can change, to leave out the parts of big meshes that cannot reach them.
    struct Clip {
        engine::ScreenRect rect;
        Mat4 viewProjection;
        int width = 0, height = 0;
    };
    void DrawMeshes(const std::vector<DrawItem>& items, bool blended, const Clip* clip = nullptr);
    void DrawParticles(const Scene& scene, const View& view, const Camera& camera);
    void DrawLabels(const View& view, const Camera& camera, const Screen& screen);
    void Upload(Dynamic& d, const std::vector<BillboardVertex>& vertices, const std::vector<uint32_t>& indices);
    void SetLighting(const View& view, const Light* light, const Mat4& lightViewProjection);

    GlTextureCache& textures_;
    GlProgram mesh_, shadow_, sky_, billboard_;
    GlMeshCache meshes_;
    GlInstanceBuffer instances_;
    GlShadowMap shadowMap_;
    DrawList drawList_, interfaceList_;
    ShadowCasterCache shadowCache_;
    std::vector<DrawItem> casterSubset_;
    int shadowGeneration_ = -1;
    bool keptEmpty_ = true;           // the kept layer holds no caster (or is not made yet)
    bool keptRefused_ = false;        // the driver would not make the kept layer: every caster every frame
    uint64_t shadowLayerVersion_ = 0; // grows with each redraw of the kept shadow layer
    Mat4 lightViewProjection_{1.0f};
    StillWorldCache worldCache_;
    GlWorldLayer worldLayer_;
    std::vector<DrawItem> itemSubset_;
    bool worldLayerRefused_ = false; // the driver would not make or copy the layer: the whole world
    std::vector<MeshBatch> batches_;
    BillboardBuilder billboards_;
    LabelGeometry labels_;
    Dynamic particleBuffers_, labelBuffers_;
    GLuint skyVao_ = 0;
    bool shadowed_ = false;
    int frames_ = 0;
};

} // namespace orrivex::desktop
