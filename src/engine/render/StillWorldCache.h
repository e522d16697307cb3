// Most of the world stands still under a still camera: the castle, the wall, the road, the trees. Its
// colour and depth are drawn once into a kept layer, and each frame starts from a copy of it; only
// the screen rectangles where something can differ from it are drawn again, with everything that
// meets them, in the frame's own order: where an opaque object that is not in the layer is (moving,
// changed, new), and where the shadow of a caster that is not in the shadow map's kept layer can fall
// on a surface of the layer. Outside those rectangles the frame holds exactly what drawing everything
// would give, because nothing else there differs from the moment the layer was drawn.
//
// The layer is drawn with the shadow map holding only its kept casters. A moving caster whose bounds
// span the light-space rectangle R and start at depth d can darken only points inside R and beyond d
// in the sun's orthographic view; such a point on a kept receiver lies in the meet of that column
// with the receiver's bounds, whose corners, through the camera, bound the pixels to draw again.
//
// The layer is drawn anew when the frame's look changes (camera, light, shadow map's kept layer,
// settings, screen size), when one of its objects moves, changes or goes away, or when another one
// has stood still long enough to join it; while the look changes from frame to frame (the camera
// moving) frames are drawn whole instead.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SettlingSet.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowCasterCache.h"

#include <unordered_map>
#include <vector>

namespace orrivex::engine {

// Pixels [x0, x1) by [y0, y1), row 0 at the bottom (GL's orientation).
using ScreenRect = ShadowRect;

class StillWorldCache {
public:
    // Frames an object must stay unchanged before it joins the kept layer.
    static constexpr int SettleFrames = SettlingSet<int>::SettleFrames;
    // Above this share of the screen to draw again, the frame is drawn whole instead.
    static constexpr float MostLiveShare = 0.6f;

    // Everything the whole picture depends on besides the objects; any change draws the layer anew.
    struct Look {
        Mat4 viewProjection{1.0f};
        Vec3 eye{0.0f};
        int width = 0, height = 0;
        Vec4 background{0.0f};
        bool sky = false;
        RenderSettings settings;
        Vec3 lightDirection{0.0f}, lightColor{0.0f};
        float shadowStrength = 0.0f;
        bool shadowed = false; // the frame samples the shadow map
        Mat4 lightViewProjection{1.0f};
        int shadowSize = 0;       // the shadow map's side in texels
        uint64_t shadowLayer = 0; // counts the redraws of the shadow map's kept layer
        uint64_t target = 0;      // the framebuffer drawn into and its formats, as the caller tells them
        bool operator==(const Look&) const = default;
    };

    struct Plan {
        bool use = false;                           // start from the kept layer (false: draw the frame whole)
        bool redrawKept = false;                    // first draw `kept` (and the sky) into the layer
        std::vector<size_t> kept;                   // indices into the frame's opaque items, in their order
        std::vector<ScreenRect> live;               // cleared and drawn again, in the frame's order...
        std::vector<std::vector<size_t>> liveItems; // ...with these opaque items each (indices)
    };

    // `opaque` as DrawList::Build gives them; `casters` and `movingCasters` (indices into them) the
    // shadow map's casters not in its kept layer (ignored when the look is not shadowed).
    const Plan& Update(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& casters,
                       const std::vector<size_t>& movingCasters, const Look& look);
    // Forgets the layer (lost, or the frame cannot be built from it): the next update draws it anew.
    void Invalidate() { valid_ = false; }

    // The pixels an item's bounds can cover, a pixel of margin; the whole screen when a corner is
    // not in front of the eye.
    static ScreenRect ScreenBounds(const DrawItem& item, const Mat4& viewProjection, int width, int height);
    static ScreenRect ScreenBounds(const Bounds& bounds, const Mat4& model, const Mat4& viewProjection, int width,
                                   int height);
    // Where a caster's shadow can fall on a receiver: the pixels of the meet of the caster's column in
    // the light's orthographic view (light-space rectangle, from its nearest depth on) and the
    // receiver's bounds. Empty when they do not meet.
    // `margin` widens the caster's rectangle (light-space units) for the filtering of the map.
    static ScreenRect ShadowOnReceiver(const DrawItem& caster, const DrawItem& receiver,
                                       const Mat4& lightViewProjection, float margin, const Mat4& viewProjection,
                                       int width, int height);

private:
    struct Key {
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        const Material* material = nullptr;
        Mat4 model{1.0f};
        Vec4 tint{1.0f};
        // The material's own drawing state, which may change under the same material.
        Vec4 color{1.0f};
        Vec3 emission{0.0f};
        int flags = 0;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const DrawItem& item);
    static bool Receives(const DrawItem& item);

    SettlingSet<Key> settling_;
    std::vector<ScreenRect> itemRects_;
    std::vector<const DrawItem*> keptReceivers_;
    Look look_, lastLook_;
    bool lookSteady_ = false;
    bool valid_ = false;
    Plan plan_;
};

} // namespace orrivex::engine
