/*
 * Turns a touch from the image's local space into screen pixels, then into the circle's units, and
 * refuses it when it falls inside the circle.
 */
#include "screens/tutorial/TutorialOverlayImage.h"

#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace orrivex::screens {

using namespace engine;

bool TutorialOverlayImage::HitTest(Vec2 localPoint) const {
    const Vec3 screen = transform().TransformPoint(Vec3(localPoint, 0.0f));
    return !InsideHole(Vec2(screen));
}

bool TutorialOverlayImage::InsideHole(Vec2 screenPoint) const {
    if (!material) return false;
    const float radius = material->GetFloat("_Radius");
    // A cleared mask has radius 0: no hole, so no touch is let through.
    if (radius <= 0.0f) return false;
    const Screen& screen = ui::Canvas::CurrentScreen();
    // On a 540 by 960 screen, x 0 becomes 210 / 960 = 0.21875 and x 270 becomes 0.5.
    const float w = float(std::max(1, screen.width)), h = float(std::max(1, screen.height));
    // The same square-aspect units the circle is given in: x scaled to the height, centred.
    const Vec2 point{(screenPoint.x + (h - w) * 0.5f) / h, screenPoint.y / h};
    const Vec2 centre(material->GetVector("_Center"));
    const Vec2 d = point - centre;
    return d.x * d.x + d.y * d.y < radius * radius;
}

} // namespace orrivex::screens
