// The triangles of an image: whole, 9-sliced, filled across or up, or filled around its centre.
// Positions are in the element's space; texture points come from the sprite (white with none).
#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace orrivex::engine::ui {

class MeshBuilder;

class ImageGeometry {
public:
    // The largest rectangle of the sprite's proportions centred in `rect`.
    static Rect PreserveAspect(const Rect& rect, const Sprite* sprite);
    static void Simple(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color);
    static void Sliced(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color, bool fillCenter,
                       float pixelsPerUnitMultiplier);
    // Across (vertical=false) or up; `fromEnd` fills from the right or top edge.
    static void FilledLinear(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color,
                             float amount, bool vertical, bool fromEnd);
    // A fan from the centre: the start point on the edge, every corner passed, the end point.
    static void FilledRadial(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color,
                             float amount, int origin, bool clockwise);
};

} // namespace orrivex::engine::ui
