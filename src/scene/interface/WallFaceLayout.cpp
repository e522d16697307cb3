#include "scene/interface/WallFaceLayout.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace orrivex::scene {

using namespace engine;

void WallFaceLayout::Add(ui::RectTransform& element, float wallTopY) {
    entries.push_back(Entry{&element, wallTopY - element.anchoredPosition().y});
}

void WallFaceLayout::LateUpdate() {
    const Camera* camera = Camera::Main(scene());
    const ui::RectTransform* own = ui::RectTransform::Of(gameObject());
    if (!camera || !own) return;
    const Vec3 p = camera->WorldToScreenPoint(WallTop);
    if (p.z <= 0.0f) return;
    const float top = own->ScreenToLocal(Vec2(p.x, p.y)).y;
    for (const Entry& e : entries) {
        ui::RectTransform* rect = e.element.Get();
        if (!rect) continue;
        const Vec2 at = rect->anchoredPosition();
        const float y = top - e.below;
        if (std::abs(at.y - y) > 0.01f) rect->SetAnchoredPosition({at.x, y});
    }
}

} // namespace orrivex::scene
