// A picture element: a sprite (or a plain colour when there is none), drawn whole, 9-sliced by the
// sprite's borders, or partly filled (a health bar across, a timer ring around).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace orrivex::engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: for Horizontal 0 left, 1 right; for Vertical 0 bottom, 1 top;
    // for Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    SpriteRef sprite;
    // Shown instead of `sprite` while set (controls swap their look this way).
    SpriteRef overrideSprite;
    Type type = Type::Simple;
    // Simple and filled images keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // 0..1; values outside are clamped.
    float fillAmount = 1.0f;
    // Sliced borders are divided by this (2 draws them half as wide).
    float pixelsPerUnitMultiplier = 1.0f;

    SpriteRef activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the element to the sprite's pixel size.
    void SetNativeSize();

    void Populate(MeshBuilder& mesh, const Rect& rect) override;
};

} // namespace orrivex::engine::ui
