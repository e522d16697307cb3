/*
 * Draws a scene into the framebuffer that is bound when Render is called: shadow map first, then
 * opaque meshes, sky, blended meshes, particles and labels. Work that does not change between
 * frames is kept in two places, a shadow layer of still casters and a picture of the still world,
 * and the plans of their caches say what has to be drawn again. The passes share the batch and
 * instance lists, which are refilled for each mesh draw, and `shadowed_`, which tells DrawMeshes
 * whether the shadow map counts. Init must have succeeded before anything is drawn.
 */
#include "desktop/GlRenderer.h"

#include "desktop/GlShaders.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <algorithm>
#include <cstddef>

namespace orrivex::desktop {

using engine::BlendMode;
using engine::Camera;
using engine::DrawItem;
using engine::Light;
using engine::Mat4;
using engine::Material;
using engine::ParticleSystem;
using engine::Scene;
using engine::Screen;
using engine::ShadowCasterCache;
using engine::ShadowFrustum;
using engine::TextureRegistry;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::View;
namespace {

// Unit 0 is left to the billboard textures, so binding those does not displace the shadow map.
constexpr GLuint ShadowUnit = 1;

// Additive blending leaves the target's alpha as it was. Normal blending adds up coverage: alpha
// 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so an opaque picture stays opaque.
void SetBlend(BlendMode mode) {
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

GlRenderer::~GlRenderer() {
    for (Dynamic* d : {&particleBuffers_, &labelBuffers_}) {
        if (d->vao) glDeleteVertexArrays(1, &d->vao);
        if (d->vbo) glDeleteBuffers(1, &d->vbo);
        if (d->ibo) glDeleteBuffers(1, &d->ibo);
    }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Stops at the first program that fails, with its log in `error`; the sky's vertex array and the
// shadow map are then not made.
bool GlRenderer::Init(std::string& error) {
    if (!mesh_.Build("mesh", shaders::MeshVertex, shaders::MeshFragment, error)) return false;
    if (!shadow_.Build("shadow", shaders::ShadowVertex, shaders::ShadowFragment, error)) return false;
    if (!sky_.Build("sky", shaders::SkyVertex, shaders::SkyFragment, error)) return false;
    if (!billboard_.Build("billboard", shaders::BillboardVertex, shaders::BillboardFragment, error)) return false;
    glGenVertexArrays(1, &skyVao_);
    // A small map from the start, so the shadow sampler always has a depth texture behind it.
    shadowMap_.Ensure(16);
    return true;
}

void GlRenderer::Render(const Scene& scene, const Screen& screen) {
    registry_.Adopt(scene);
    stats_ = {};
    GLint bound = 0;
    // Remembered because the shadow and layer passes draw elsewhere, while the finished frame has
    // to end up in the caller's framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const GLuint target = GLuint(bound);

    const Camera* camera = Camera::Main(scene);
    const Vec4 background = camera ? camera->backgroundColor : Vec4(0.08f, 0.08f, 0.1f, 1.0f);
    glViewport(0, 0, screen.width, screen.height);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    if (!camera) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        worldCache_.Invalidate();
        return;
    }

    View view = View::FromCamera(*camera);
    // Models on the interface layer are left to RenderInterfaceModels, which draws them with its
    // own projection.
    view.cullingMask &= ~(1 << engine::ui::UiLayer);
    drawList_.Build(registry_, scene, view);
    stats_.objectsCulled = drawList_.culled();
    // With the whole screen as the clip, DrawMeshes can still leave out the parts of big meshes
    // that lie off screen.
    const Clip whole{{0, 0, screen.width, screen.height}, view.viewProjection, screen.width, screen.height};

    const Light* light = registry_.MainLight(scene);
    Mat4 lightViewProjection(1.0f);
    shadowed_ = false;
    // Stays null when there are no shadows or when the map already holds every caster. Otherwise
    // it lists the casters that still have to be drawn over the kept ones.
    const std::vector<size_t>* movingCasters = nullptr;
    if (settings.shadows && light && light->shadows && light->shadowStrength > 0.0f)
        shadowed_ = PrepareShadowMap(scene, *camera, *light, lightViewProjection, movingCasters);

    // The still world from its kept layer where it can be; the layer needs the shadow map to hold its
    // kept casters alone while it is drawn, so it is drawn before the moving casters go in.
    // A multisampled target, or one of other colour formats, is drawn whole.
    const StillWorldCache::Plan* plan = nullptr;
    const GlWorldLayer::Format format =
        settings.worldCache && !worldLayerRefused_ ? GlWorldLayer::Of(target) : GlWorldLayer::Format{};
    // Shadows without a moving list mean that all casters are in the map already; a layer lit from
    // it would keep the moving shadows too.
    if (format.usable && (!shadowed_ || movingCasters)) {
        StillWorldCache::Look look;
        look.viewProjection = view.viewProjection;
        look.eye = view.eye;
        look.width = screen.width;
        look.height = screen.height;
        look.background = background;
        look.settings = settings;
        if (light) {
            look.lightDirection = light->direction();
            look.lightColor = light->color * light->intensity;
            look.shadowStrength = light->shadowStrength;
        }
        look.shadowed = shadowed_;
        look.lightViewProjection = lightViewProjection;
        look.shadowSize = shadowMap_.size();
        // The kept casters can change while the light's matrix and the map's size stay the same;
        // this counter carries that change into the look.
        look.shadowLayer = shadowLayerVersion_;
        look.target = format.Summary();
        // Stands in when shadows are off, the one case in which this branch has no moving list.
        // Static, so the reference stays valid after the call.
        static const std::vector<size_t> none;
        plan =
            &worldCache_.Update(drawList_.opaque(), drawList_.casters(), movingCasters ? *movingCasters : none, look);
        if (plan->redrawKept) {
            if (worldLayer_.Ensure(screen.width, screen.height, format)) {
                worldLayer_.Bind();
                glDepthMask(GL_TRUE);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                SetLighting(view, light, lightViewProjection);
                itemSubset_.clear();
                // The plan holds indices into the opaque list, not items, so it only fits the list
                // built for this frame.
                for (size_t i : plan->kept) itemSubset_.push_back(drawList_.opaque()[i]);
                DrawMeshes(itemSubset_, false, &whole);
                if (settings.skyGradient) DrawSky(view);
            } else {
                // Not reset anywhere in the renderer, so after one refusal later frames go
                // straight to drawing the whole world.
                worldLayerRefused_ = true;
            }
        }
        // A null plan from here on means that the whole world is drawn. After a refusal the cache
        // is invalidated as well, since it would otherwise count on a picture that was not drawn.
        if (!plan->use || worldLayerRefused_) {
            if (worldLayerRefused_) worldCache_.Invalidate();
            plan = nullptr;
        }
    } else {
        worldCache_.Invalidate();
    }
    // The layer is done with the map now, so the moving casters can join the kept ones before the
    // frame itself is lit from it.
    if (shadowed_ && movingCasters) {
        shadowMap_.Bind();
        DrawCasters(drawList_.casters(), movingCasters);
    }
    // Once a layer without the window's depth format exists, every frame is drawn beside it with its
    // depth and only its colour copied to the window, so that the depth never changes between frames.
    const bool throughFrame =
        format.usable && format.depth == GL_NONE && worldLayer_.DrawsThroughFrame(screen.width, screen.height);
    const GLuint drawTarget = throughFrame ? worldLayer_.frame() : target;
    // The passes above may have left another framebuffer and viewport set.
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    glViewport(0, 0, screen.width, screen.height);

    // Needed even if the layer pass has just set it: on frames that reuse the layer, this is the
    // call that brings in this frame's view and light.
    SetLighting(view, light, lightViewProjection);
    if (plan && !worldLayer_.CopyTo(drawTarget)) {
        engine::Log::Warning("The kept picture of the still world could not be copied; drawing the whole world");
        worldLayerRefused_ = true;
        worldCache_.Invalidate();
        plan = nullptr;
    }
    if (plan) {
        // Only where something differs from the kept layer: cleared and drawn again in the frame's order.
        glEnable(GL_SCISSOR_TEST);
        // `liveItems[k]` belongs to `live[k]`. An item that reaches into two rectangles is drawn
        // in both, and the scissor keeps each draw, and each clear, inside its own. A rectangle
        // from (100, 50) to (300, 150) gives a scissor of 200 by 100.
        for (size_t k = 0; k < plan->live.size(); ++k) {
            const engine::ScreenRect& r = plan->live[k];
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            // DrawSky turned depth writes off for the previous rectangle, and glClear leaves the
            // depth alone while they are off.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            itemSubset_.clear();
            for (size_t i : plan->liveItems[k]) itemSubset_.push_back(drawList_.opaque()[i]);
            const Clip part{r, view.viewProjection, screen.width, screen.height};
            DrawMeshes(itemSubset_, false, &part);
            if (settings.skyGradient) DrawSky(view);
        }
        glDisable(GL_SCISSOR_TEST);
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawMeshes(drawList_.opaque(), false, &whole);
        // The sky after the opaque objects, behind them: only the pixels they left uncovered are shaded.
        if (settings.skyGradient) DrawSky(view);
    }
    // After the sky, because blended surfaces write no depth: drawn earlier, they would be painted
    // over by the sky wherever nothing opaque lies behind them.
    DrawMeshes(drawList_.blended(), true);
    DrawParticles(scene, view, *camera);
    DrawLabels(view, *camera, screen);
    if (throughFrame) worldLayer_.Present(target);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Buffers of meshes that are gone are freed now and then rather than searched for every frame.
    if (++frames_ % 300 == 0) meshes_.Collect();
}

// Draws the interface layer's models over the picture already there, in pixel coordinates with the
// origin at the bottom left. Only the depth is cleared, so the models sort among themselves and
// are not hidden by the world.
void GlRenderer::RenderInterfaceModels(const Scene& scene, const Screen& screen) {
    // Far enough for any model's depth; the view looks along +z from in front of the screen.
    constexpr float Depth = 10000.0f;
    // The shift puts z = 0 at view depth 10000, the middle of the 0 to 20000 range, so models may
    // reach from z = -10000 to 10000.
    View view;
    view.view = glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, Depth));
    view.projection = glm::orthoLH_NO(0.0f, float(screen.width), 0.0f, float(screen.height), 0.0f, 2.0f * Depth);
    view.viewProjection = view.projection * view.view;
    view.eye = Vec3(float(screen.width) * 0.5f, float(screen.height) * 0.5f, -Depth);
    view.cullingMask = 1 << engine::ui::UiLayer;
    interfaceList_.Build(registry_, scene, view);
    // Leaves before touching any GL state when there is nothing to draw.
    if (interfaceList_.opaque().empty() && interfaceList_.blended().empty()) return;

    glViewport(0, 0, screen.width, screen.height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // DrawMeshes takes `shadowed_` into each material's uniforms. The shadow map was made for the
    // world's view, so it is switched off for these models and the flag is put back afterwards.
    const bool shadowed = shadowed_;
    shadowed_ = false;
    SetLighting(view, registry_.MainLight(scene), Mat4(1.0f));
    // The sun's colour from the viewer's upper left, so the faces turned to the player are lit.
    mesh_.Set("uLightDirection", glm::normalize(Vec3(0.45f, -0.6f, 0.75f)));
    // This and the light direction must follow SetLighting, which writes both uniforms from the
    // scene's light and the settings.
    mesh_.Set("uFog", 0);
    DrawMeshes(interfaceList_.opaque(), false);
    DrawMeshes(interfaceList_.blended(), true);
    shadowed_ = shadowed;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws three vertices from a vertex array without attributes. Depth writes stay off afterwards,
// so whoever clears the depth next has to turn them on first.
void GlRenderer::DrawSky(const View& view) {
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
    sky_.Set("uZenith", settings.skyZenith);
    sky_.Set("uHorizon", settings.skyHorizon);
    sky_.Set("uBelow", settings.skyBelowHorizon);
    sky_.Set("uHorizonBlend", settings.horizonBlend);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // at the far plane, where nothing has been drawn yet
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// Fits the light's view to the camera's and fills the map. False means there is no map to use.
// True with a null `movingCasters` means the map is complete; otherwise the caller must still draw
// the listed casters into it, which lets the still world be drawn in between.
bool GlRenderer::PrepareShadowMap(const Scene& scene, const Camera& camera, const Light& light,
                                  Mat4& lightViewProjection, const std::vector<size_t>*& movingCasters) {
    movingCasters = nullptr;
    GLint maxSize = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A setting of 100 becomes 256, and one of 8192 becomes 4096 on a driver whose limit is 4096.
    const int size = std::clamp(settings.shadowMapSize, 256, int(maxSize));
    if (!shadowMap_.Ensure(size)) return false;

    Vec3 corners[8];
    // Shadows need not reach past the far plane, and a shorter reach spends the map's texels on a
    // smaller area. The 0.1 added to the near plane below keeps the range from collapsing:
    // distance 0 with near 0.3 gives 0.4.
    const float reach = std::min(settings.shadowDistance, camera.farClipPlane);
    const Mat4 cameraToWorld = glm::inverse(camera.ViewMatrix());
    ShadowFrustum::ViewCorners(cameraToWorld, camera.fieldOfView, camera.aspect(), camera.nearClipPlane,
                               std::max(reach, camera.nearClipPlane + 0.1f), corners);
    const ShadowFrustum frustum = ShadowFrustum::Fit(corners, light.direction(), size);
    lightViewProjection = frustum.viewProjection;
    // Kept in a member too, because DrawCasters reads it, also when Render calls it later for the
    // moving casters.
    lightViewProjection_ = frustum.viewProjection;

    drawList_.BuildCasters(registry_, scene, frustum.viewProjection);
    const std::vector<DrawItem>& casters = drawList_.casters();
    stats_.shadowCasters = int(casters.size());
    // A new generation means that what the cache believes to be in the map no longer holds.
    if (shadowGeneration_ != shadowMap_.generation()) {
        shadowGeneration_ = shadowMap_.generation();
        shadowCache_.Invalidate();
    }
    if (!settings.shadowCache || keptRefused_) {
        shadowCache_.Invalidate();
        shadowMap_.BeginDraw();
        DrawCasters(casters, nullptr);
        return true;
    }
    // The casters that stand still come from the kept layer; only the moving ones are drawn (by the
    // caller, once the map holds the kept layer alone). Until one has stood still long enough the
    // layer would be empty: the map is cleared instead of copied from it, and the layer (a second
    // map's memory) is made when it first holds something, which keeps it out of the first frame.
    const ShadowCasterCache::Plan& plan = shadowCache_.Update(casters, frustum.viewProjection, size);
    // Render passes this number to the still world's cache, since a picture lit by the old kept
    // shadows no longer matches.
    if (plan.redrawKept) ++shadowLayerVersion_;
    if (plan.redrawKept && plan.kept.empty()) {
        keptEmpty_ = true;
        shadowMap_.BeginDraw();
    } else if (plan.redrawKept) {
        // Without memory for the second map, all casters go into the main one, now and on later
        // frames through the branch above. `movingCasters` stays null, so Render does not use the
        // kept world either.
        if (!shadowMap_.EnsureKept()) {
            keptRefused_ = true;
            shadowCache_.Invalidate();
            shadowMap_.BeginDraw();
            DrawCasters(casters, nullptr);
            return true;
        }
        keptEmpty_ = false;
        // Three steps in this order: select the layer, draw only the still casters into it, copy
        // it to the map that is sampled.
        shadowMap_.BeginKept();
        DrawCasters(casters, &plan.kept);
        shadowMap_.CopyKept();
    } else if (keptEmpty_) {
        shadowMap_.ClearParts(plan.restore);
    } else {
        shadowMap_.CopyKept(plan.restore);
    }
    movingCasters = &plan.moving;
    return true;
}

// Draws into the framebuffer that is bound, so the map or its layer has to be selected first.
// `subset` holds indices into `casters`; null means all of them.
void GlRenderer::DrawCasters(const std::vector<DrawItem>& casters, const std::vector<size_t>* subset) {
    const std::vector<DrawItem>* items = &casters;
    if (subset) {
        casterSubset_.clear();
        for (size_t i : *subset) casterSubset_.push_back(casters[i]);
        items = &casterSubset_;
    }
    batches_.clear();
    instances_.data().clear();
    BuildMeshBatches(*items, instances_.data(), batches_);
    if (batches_.empty()) return;
    instances_.Upload();
    shadow_.Use();
    shadow_.Set("uLightViewProjection", lightViewProjection_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces, pushed back a little: thin parts cast shadows and lit faces do not shadow themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const MeshBatch& b : batches_) {
        // Get may upload the mesh, which ends with no vertex array bound, so it has to come before
        // the binding below. Attach comes after it, as it writes the instance pointers into the
        // bound vertex array.
        const GpuMesh* gpu = meshes_.Get(b.renderer->mesh);
        if (!gpu) continue;
        glBindVertexArray(gpu->vao);
        instances_.Attach(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        ++stats_.drawCalls;
    }
    // Switched off again so that the meshes seen by the camera are not pushed back as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills the uniforms that stay the same for all meshes of a pass; DrawMeshes adds those of each
// material. Without a light the colour is black, so the direction given then has no effect.
void GlRenderer::SetLighting(const View& view, const Light* light, const Mat4& lightViewProjection) {
    mesh_.Use();
    mesh_.Set("uViewProjection", view.viewProjection);
    mesh_.Set("uLightViewProjection", lightViewProjection);
    mesh_.Set("uLightDirection", light ? light->direction() : Vec3(0.0f, -1.0f, 0.0f));
    mesh_.Set("uLightColor", light ? light->color * light->intensity : Vec3(0.0f));
    mesh_.Set("uShadowStrength", light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
    mesh_.Set("uAmbientSky", settings.ambientSky);
    mesh_.Set("uAmbientGround", settings.ambientGround);
    mesh_.Set("uEye", view.eye);
    mesh_.Set("uFog", settings.fog ? 1 : 0);
    mesh_.Set("uFogColor", settings.fogColor);
    mesh_.Set("uFogRange", Vec2(settings.fogStart, settings.fogEnd));
    mesh_.Set("uShadowMap", int(ShadowUnit));
    // The texture is bound even without shadows, so the sampler has something valid behind it.
    // Unit 0 is made active again because the billboard passes bind their textures without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
}

// Draws the items in batches. Blended items are tested against the depth but do not write it, and
// take their blend mode from the material. With a `clip`, big meshes are cut down to the parts
// that can reach its rectangle.
void GlRenderer::DrawMeshes(const std::vector<DrawItem>& items, bool blended, const Clip* clip) {
    if (items.empty()) return;
    batches_.clear();
    instances_.data().clear();
    BuildMeshBatches(items, instances_.data(), batches_);
    instances_.Upload();
    mesh_.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (!blended) glDisable(GL_BLEND);
    // The game's triangles wind clockwise seen from the front.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Starts as null so that the first batch sets its material whatever an earlier call left
    // behind; after that the uniforms are written only when the material changes.
    const Material* lastMaterial = nullptr;
    for (const MeshBatch& b : batches_) {
        const GpuMesh* gpu = meshes_.Get(b.renderer->mesh);
        if (!gpu) continue;
        const Material& m = *b.renderer->material;
        if (&m != lastMaterial) {
            lastMaterial = &m;
            mesh_.Set("uColor", m.color);
            mesh_.Set("uEmission", m.emission);
            mesh_.Set("uUnlit", m.unlit ? 1 : 0);
            mesh_.Set("uShadowed", shadowed_ && m.receiveShadows ? 1 : 0);
            if (m.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            if (blended) SetBlend(m.blend);
        }
        // A mirrored transform turns the winding around.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->vao);
        instances_.Attach(b.firstInstance);
        // Counts draws rather than distinct objects: an item drawn in two live rectangles counts
        // twice, and one that is only copied with the kept picture does not count.
        stats_.objectsDrawn += int(b.count);
        // Only for a single instance, because the parts are tested with one model matrix and
        // several instances would each need their own choice.
        if (clip && b.count == 1 && !gpu->parts.empty()) {
            // A big mesh alone: only the runs of parts that can reach the pixels drawn, in its order.
            const Mat4& model = items[b.firstItem].model;
            // Neighbouring visible parts are joined into one draw. With parts of 96 indices where
            // only the third of four is out of reach, the draws cover indices 0 to 191 and 288 to
            // 383, the second from byte 1152.
            GLsizei first = 0, count = 0;
            auto flush = [&] {
                if (count == 0) return;
                glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                        reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t)), 1);
                ++stats_.drawCalls;
                stats_.triangles += count / 3;
                count = 0;
            };
            for (const GpuMeshPart& part : gpu->parts) {
                const engine::ScreenRect r =
                    StillWorldCache::ScreenBounds(part.bounds, model, clip->viewProjection, clip->width, clip->height);
                if (!r.Meets(clip->rect)) {
                    flush();
                    continue;
                }
                if (count == 0) first = part.firstIndex;
                count += part.indexCount;
            }
            // The last run ends with the list, not at a hidden part, so it is still waiting here.
            flush();
            continue;
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        ++stats_.drawCalls;
        stats_.triangles += int(b.count) * (gpu->indexCount / 3);
    }
    glFrontFace(GL_CW);
}

// The attribute layout is recorded once in the vertex array. It stays valid because later calls
// give the same buffer names new storage instead of making new buffers.
void GlRenderer::Upload(Dynamic& d, const std::vector<BillboardVertex>& vertices,
                        const std::vector<uint32_t>& indices) {
    if (!d.vao) {
        glGenVertexArrays(1, &d.vao);
        glGenBuffers(1, &d.vbo);
        glGenBuffers(1, &d.ibo);
        glBindVertexArray(d.vao);
        glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
        const GLsizei stride = sizeof(BillboardVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    }
    glBindVertexArray(d.vao);
    const size_t vBytes = vertices.size() * sizeof(BillboardVertex);
    const size_t iBytes = indices.size() * sizeof(uint32_t);
    // The sizes only grow: after 4000 bytes, a frame that needs 1000 still gets a store of 4000
    // and fills its start. The store is requested anew each time, so the driver need not wait for
    // draws that use the old one.
    d.vboBytes = std::max(d.vboBytes, vBytes);
    d.iboBytes = std::max(d.iboBytes, iBytes);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vBytes), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.iboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(iBytes), indices.data());
}

// Collects the scene's visible particle systems into one vertex and index buffer and draws it
// batch by batch. They are hidden by nearer surfaces but write no depth, so they do not cut into
// one another.
void GlRenderer::DrawParticles(const Scene& scene, const View& view, const Camera& camera) {
    const std::vector<ParticleSystem*>& systems = registry_.particleSystems();
    if (systems.empty()) return;
    billboards_.Begin(view.eye, view.forward, camera.transform().right(), camera.transform().up());
    const TextureRegistry* registry = TextureRegistry::Instance;
    for (const ParticleSystem* s : systems) {
        if (&s->scene() != &scene) continue;
        // Layer 5 tests bit 32 of the mask. The & 31 keeps the shift within the 32 bits.
        if ((uint32_t(view.cullingMask) & (1u << (s->gameObject().layer() & 31))) == 0) continue;
        // Stays 0 without a registry or a sprite name, and batches with texture 0 are drawn with
        // `uRound` set.
        uint32_t texture = 0;
        if (registry && !s->settings.sprite.empty()) texture = registry->Find(s->settings.sprite);
        billboards_.Add(*s, texture);
    }
    billboards_.Finish();
    stats_.particles = billboards_.particleCount();
    if (billboards_.batches().empty()) return;
    Upload(particleBuffers_, billboards_.vertices(), billboards_.indices());
    billboard_.Use();
    billboard_.Set("uViewProjection", view.viewProjection);
    billboard_.Set("uTexture", 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    for (const BillboardBatch& b : billboards_.batches()) {
        billboard_.Set("uRound", b.textureId == 0 ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(b.textureId));
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
}

// Lays out the labels for this camera and draws them last, over the rest of the scene. Without
// labels or a font library it returns before changing any state.
void GlRenderer::DrawLabels(const View& view, const Camera& camera, const Screen& screen) {
    if (registry_.labels().empty() || !engine::ui::FontLibrary::Instance) return;
    LabelCamera lc;
    lc.eye = view.eye;
    lc.forward = view.forward;
    lc.right = camera.transform().right();
    lc.up = camera.transform().up();
    lc.verticalFovDegrees = camera.fieldOfView;
    lc.nearClip = camera.nearClipPlane;
    lc.viewportHeight = screen.height;
    labels_.Build(registry_.labels(), lc, *engine::ui::FontLibrary::Instance);
    stats_.labels = labels_.labelsDrawn();
    if (labels_.batches().empty()) return;
    Upload(labelBuffers_, labels_.vertices(), labels_.indices());
    billboard_.Use();
    billboard_.Set("uViewProjection", view.viewProjection);
    billboard_.Set("uTexture", 0);
    // The program is shared with the particles, whose last batch may have left this at 1.
    billboard_.Set("uRound", 0);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    for (const LabelBatch& b : labels_.batches()) {
        // Chosen per batch, so labels that ignore the depth can show through walls while others
        // are hidden by them.
        if (b.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(b.textureId));
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    // The last batch may have turned the test off.
    glEnable(GL_DEPTH_TEST);
}

} // namespace orrivex::desktop
