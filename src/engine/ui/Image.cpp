/*
 * Picks the sprite to show and hands the drawing to the ImageGeometry routine for the image's
 * type, with the texture set on the mesh first.
 */
#include "engine/ui/Image.h"

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"

namespace orrivex::engine::ui {

void Image::SetNativeSize() {
    SpriteRef s = activeSprite();
    RectTransform* rt = rectTransform();
    if (s && rt) rt->SetSize(s->size());
}

void Image::Populate(MeshBuilder& mesh, const Rect& rect) {
    SpriteRef s = activeSprite();
    const Sprite* sp = s.get();
    mesh.SetTexture(sp ? sp->textureId : 0);
    switch (type) {
    // Slicing uses the whole rectangle; preserveAspect plays no part in this case.
    case Type::Sliced: ImageGeometry::Sliced(mesh, rect, sp, color, fillCenter, pixelsPerUnitMultiplier); break;
    case Type::Filled: {
        Rect r = preserveAspect ? ImageGeometry::PreserveAspect(rect, sp) : rect;
        // A radial fill reads fillOrigin as one of four sides; for a linear one only 1 means the
        // far end, and other values mean the near one.
        if (fillMethod == FillMethod::Radial360)
            ImageGeometry::FilledRadial(mesh, r, sp, color, fillAmount, fillOrigin, fillClockwise);
        else
            ImageGeometry::FilledLinear(mesh, r, sp, color, fillAmount, fillMethod == FillMethod::Vertical,
                                        fillOrigin == 1);
        break;
    }
    case Type::Simple:
    default:
        ImageGeometry::Simple(mesh, preserveAspect ? ImageGeometry::PreserveAspect(rect, sp) : rect, sp, color);
        break;
    }
}

} // namespace orrivex::engine::ui
