/*
 * Switches the scene between two prepared sets of lightmaps. Start sorts six texture lists by name
 * and joins them by position into the two sets, so it must run before either switch has anything
 * to install. Install publishes the chosen set, then takes the ambient colours, the main light's
 * direction and its shadow strength from the texels of the first entry, leaving alone any setting
 * whose map is missing.
 */
#include "services/audio/LightMapSwitcher.h"

#include "core/util/NaturalSortComparer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orrivex::services {

using core::util::NaturalSortComparer;

namespace {

// Build matches the lists by position, so all of them need the same name order. The stable sort
// keeps entries that compare equal in the order they were given.
void SortByName(std::vector<LightMapTexturePtr>& list, NaturalSortComparer& order) {
    // Missing textures sort last, so the named ones keep their places.
    std::stable_sort(list.begin(), list.end(), [&](const LightMapTexturePtr& a, const LightMapTexturePtr& b) {
        // True only when the first is present and the second missing. Two missing textures count
        // as equal, which keeps the order strict, as std::stable_sort requires.
        if (!a || !b) return a && !b;
        return order.Compare(a->name, b->name) < 0;
    });
}

std::vector<LightmapData> Build(const std::string& owner, const char* level, const std::vector<LightMapTexturePtr>& dir,
                                const std::vector<LightMapTexturePtr>& color,
                                const std::vector<LightMapTexturePtr>& shadowmask) {
    // The direction list sets the count. A shorter colour or shadow-mask list is a content fault:
    // those entries go without that map instead of reading past the list.
    if (color.size() != dir.size() || shadowmask.size() != dir.size())
        engine::Log::Warning("LightMapSwitcher on \"{}\": {} has {} direction, {} colour and {} shadow-mask maps",
                             owner, level, dir.size(), color.size(), shadowmask.size());
    // With 3 direction, 2 colour and 3 shadow-mask maps this gives 3 entries, the last one without
    // colour.
    std::vector<LightmapData> out(dir.size());
    for (size_t i = 0; i < dir.size(); ++i) {
        out[i].lightmapDir = dir[i];
        if (i < color.size()) out[i].lightmapColor = color[i];
        if (i < shadowmask.size()) out[i].shadowMask = shadowmask[i];
    }
    return out;
}

} // namespace

void LightMapSwitcher::Start() {
    NaturalSortComparer order;
    for (auto* list : {&Level1Dir, &Level1Color, &Level1Shadowmask, &Level2Dir, &Level2Color, &Level2Shadowmask})
        SortByName(*list, order);
    level1LightMaps = Build(gameObject().name, "Level1", Level1Dir, Level1Color, Level1Shadowmask);
    level2LightMaps = Build(gameObject().name, "Level2", Level2Dir, Level2Color, Level2Shadowmask);
}

void LightMapSwitcher::SetToLevel1() { Install(level1LightMaps); }
void LightMapSwitcher::SetToLevel2() { Install(level2LightMaps); }

void LightMapSwitcher::Install(const std::vector<LightmapData>& set) {
    LightmapSettings::lightmaps = set;
    // An empty set still replaces the installed lightmaps, but has no first entry to take lighting
    // from, so the ambient colours and the light stay as they were.
    if (set.empty()) return;
    const LightmapData& area = set.front();

    if (engine::Renderer* renderer = engine::Renderer::Instance) {
        if (area.lightmapColor) {
            const engine::Vec4& c = area.lightmapColor->texel;
            renderer->settings.ambientSky = engine::Vec3(c);
            // The texel's w scales the ground colour against the sky: 0.5 gives half the sky's
            // colour, and anything above 1 counts as 1.
            renderer->settings.ambientGround = engine::Vec3(c) * std::clamp(c.w, 0.0f, 1.0f);
        }
    }

    // The scene's main light: the renderer's choice when there is one, else the first light found.
    engine::Light* light = nullptr;
    // The cast is needed because the light's rotation and shadows are changed below.
    if (engine::RenderRegistry* registry = engine::RenderRegistry::Instance)
        light = const_cast<engine::Light*>(registry->MainLight(scene()));
    if (!light) light = scene().FindObjectOfType<engine::Light>();
    if (!light) return;
    if (area.lightmapDir) {
        const engine::Vec3 d(area.lightmapDir->texel);
        // A texel of almost no length gives no direction, and normalizing it would divide by
        // nearly zero; the light keeps its rotation instead.
        if (glm::length(d) > 1e-6f) {
            const engine::Vec3 forward = glm::normalize(d);
            // The up vector must not run parallel to the forward one, or the rotation is
            // undefined. A light pointing straight down, (0, -1, 0), therefore uses the z axis as
            // up.
            const engine::Vec3 up = std::fabs(forward.y) > 0.999f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
            light->transform().SetRotation(engine::math::LookRotation(forward, up));
        }
    }
    if (area.shadowMask) {
        // The texel's x is the strength: 0.4 is kept, 1.5 becomes 1, and 0 or less switches the
        // light's shadows off altogether.
        light->shadowStrength = std::clamp(area.shadowMask->texel.x, 0.0f, 1.0f);
        light->shadows = light->shadowStrength > 0.0f;
    }
}

} // namespace orrivex::services
