/*
 * Works out how many pixels a canvas unit covers and sizes root canvases to the screen. The scale
 * settings are read from the topmost canvas, so nested ones share its scale. Enabled canvases of
 * all scenes sit in one static list; OnEnable and OnDisable maintain it, and the per-scene
 * functions filter it.
 */
#include "engine/ui/Canvas.h"

#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine::ui {

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    // A width twice the reference and an equal height give logs 1 and 0; at match 0.5 the scale is
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

const Screen& Canvas::CurrentScreen() {
    static const Screen portraitDefault{};
    return Screen::Instance ? *Screen::Instance : portraitDefault;
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleForScreen(const Screen& screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (scaleMode == ScaleMode::Expand) {
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.width <= 0 || screen.height <= 0)
            return 1.0f;
        // A 1080 x 1200 screen with a 540 x 960 reference gives min(2, 1.25) = 1.25, so the canvas
        // measures 864 x 960 units.
        return std::min(float(screen.width) / referenceResolution.x, float(screen.height) / referenceResolution.y);
    }
    return ScaleFor(Vec2(float(screen.width), float(screen.height)), referenceResolution, matchWidthOrHeight);
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    return root->ScaleForScreen(CurrentScreen());
}

int Canvas::effectiveSortingOrder() {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    // The parent exists here, since a canvas without one is a root and has already returned.
    Transform* p = transform().parent();
    Canvas* above = p->gameObject().GetComponentInParent<Canvas>();
    return above ? above->effectiveSortingOrder() : sortingOrder;
}

void Canvas::ApplyScreen(const Screen& screen) {
    if (!isRootCanvas()) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const float s = ScaleForScreen(screen);
    const Vec2 size(float(screen.width) / s, float(screen.height) / s);
    // Setters run only on a difference, so repeated calls with an unchanged screen can leave the
    // transform alone.
    if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Transform& t = transform();
    const Vec3 position(float(screen.width) * 0.5f, float(screen.height) * 0.5f, 0.0f);
    const Vec3 scale(s, s, 1.0f);
    if (t.localPosition() != position) t.SetLocalPosition(position);
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.localRotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Canvas::Awake() { ApplyScreen(CurrentScreen()); }
void Canvas::OnEnable() {
    enabled_.push_back(this);
    ApplyScreen(CurrentScreen());
}

void Canvas::OnDisable() { enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end()); }

void Canvas::ApplyScreenToRoots(const Scene& scene, const Screen& screen) {
    // Indexed with the size read anew each step, so the walk survives the list growing while
    // ApplyScreen runs.
    for (size_t i = 0; i < enabled_.size(); ++i) {
        Canvas* c = enabled_[i];
        if (&c->scene() == &scene && !c->IsPendingDestroy() && c->isRootCanvas()) c->ApplyScreen(screen);
    }
}

std::vector<Canvas*> Canvas::Enabled(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : enabled_)
        if (&c->scene() == &scene && !c->IsPendingDestroy()) out.push_back(c);
    // The list is in enabling order, and a canvas switched off and on moves to its end; the
    // serials restore creation order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->serial_ < b->serial_; });
    return out;
}

} // namespace orrivex::engine::ui
