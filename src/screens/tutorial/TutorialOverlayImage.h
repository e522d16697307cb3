// The tutorial's dimming layer: an image that takes every touch except those inside the see-through
// circle its material cuts ("_Center" in square-aspect viewport units, "_Radius"), so what the player
// sees through the hole on the battlefield can be touched there and nothing else can.
#pragma once

#include "engine/ui/Image.h"

namespace orrivex::screens {

class TutorialOverlayImage : public engine::ui::Image {
public:
    bool HitTest(engine::Vec2 localPoint) const override;
    // Whether a screen point lies inside the circle.
    bool InsideHole(engine::Vec2 screenPoint) const;
};

} // namespace orrivex::screens
