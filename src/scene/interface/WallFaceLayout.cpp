/*
 * Keeps elements at fixed distances from the wall's top edge as the camera shows it. Add records
 * each distance at the reference layout; LateUpdate projects the edge into this element's space
 * and moves the elements to match.
 */
#include "scene/interface/WallFaceLayout.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace orrivex::scene {

using namespace engine;

// An element at 100 with the wall top at 158 gets 58; if the top later shows at 200, it moves to
// 142. Elements above the edge get a negative distance.
void WallFaceLayout::Add(ui::RectTransform& element, float wallTopY) {
    entries.push_back(Entry{&element, wallTopY - element.anchoredPosition().y});
}

void WallFaceLayout::LateUpdate() {
    Camera* camera = Camera::Main(scene());
    ui::RectTransform* own = ui::RectTransform::Of(gameObject());
    if (!camera || !own) return;
    // The wall's top on this element moves only with the camera, the screen or this element.
    const Inputs now{camera->transform().version(), own->transform().version(), camera->fieldOfView,
                     camera->pixelWidth(),          camera->pixelHeight(),      WallTop};
    if (!(camera_ == camera && own_ == own && inputs_ == now)) {
        camera_ = camera;
        own_ = own;
        inputs_ = now;
        const Vec3 p = camera->WorldToScreenPoint(WallTop);
        // A point behind the camera has no usable screen position, so the elements then stay where
        // they are.
        top_ = p.z > 0.0f ? std::optional<float>(own->ScreenToLocal(Vec2(p.x, p.y)).y) : std::nullopt;
    }
    if (!top_) return;
    const float top = *top_;
    for (const Entry& e : entries) {
        ui::RectTransform* rect = e.element.Get();
        if (!rect) continue;
        const Vec2 at = rect->anchoredPosition();
        const float y = top - e.below;
        if (std::abs(at.y - y) > 0.01f) rect->SetAnchoredPosition({at.x, y});
    }
}

} // namespace orrivex::scene
