#include "engine/ui/Raycaster.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace orrivex::engine::ui {

std::vector<RaycastResult> Raycaster::RaycastAll(Scene& scene, const Screen& screen, Vec2 screenPoint) {
    return RaycastAll(UiTraversal::CollectForHitTests(scene, screen), screenPoint);
}

std::vector<RaycastResult> Raycaster::RaycastAll(const std::vector<UiElement>& elements, Vec2 p) {
    std::vector<RaycastResult> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.clip.enabled && !Rect{e.clip.x, e.clip.y, e.clip.width, e.clip.height}.Contains(p)) continue;
        Vec2 local = e.rect->ScreenToLocal(p);
        if (!e.rect->rect().Contains(local) || !e.graphic->HitTest(local)) continue;
        hits.push_back(
            RaycastResult{&e.graphic->gameObject(), e.graphic, e.graphic->gameObject().name, e.sortOrder, p});
    }
    return hits;
}

} // namespace orrivex::engine::ui
