// Two prepared sets of baked lighting for the battlefield, and the switch between them. A light map
// here is a named 1×1 texture: this renderer lights the scene with one ambient hemisphere and one
// sun, so a set is a lighting preset built from three maps per area of the battlefield:
//   colour map      rgb: the ambient light from the sky; a: the share of it the ground bounces back
//   direction map   xyz: the way the dominant light travels
//   shadow mask     x: how dark its shadows are (0 none, 1 no direct light)
// The whole battlefield is one area, so the first entry of the installed set is what the renderer
// and the scene's main light show; the rest stay listed for content that splits the field.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace orrivex::services {

struct LightMapTexture {
    std::string name;
    engine::Vec4 texel{0.0f};
};
using LightMapTexturePtr = std::shared_ptr<const LightMapTexture>;

// One light-map entry: its three maps, any of which may be missing.
struct LightmapData {
    LightMapTexturePtr lightmapColor;
    LightMapTexturePtr lightmapDir;
    LightMapTexturePtr shadowMask;
};

// The light maps in use, as last installed.
struct LightmapSettings {
    static inline std::vector<LightmapData> lightmaps;
};

class LightMapSwitcher : public engine::Component {
public:
    std::vector<LightMapTexturePtr> Level1Dir, Level1Color, Level1Shadowmask;
    std::vector<LightMapTexturePtr> Level2Dir, Level2Color, Level2Shadowmask;

    std::vector<LightmapData> level1LightMaps;
    std::vector<LightmapData> level2LightMaps;

    void Start() override;

    void SetToLevel1();
    void SetToLevel2();

private:
    void Install(const std::vector<LightmapData>& set);
};

} // namespace orrivex::services
