/*
 * Finds the elements under a screen point by walking a collected element list from back to front,
 * so the last entry counts as topmost. The list overloads let a caller reuse one collection for
 * several queries.
 */
#include "engine/ui/Raycaster.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace orrivex::engine::ui {

std::vector<RaycastResult> Raycaster::RaycastAll(Scene& scene, const Screen& screen, Vec2 screenPoint) {
    return RaycastAll(UiTraversal::CollectForHitTests(scene, screen), screenPoint);
}

namespace {
// Each element must have a graphic and a rectangle. The clip is tested in screen pixels, before
// the point is converted to local space.
bool Hits(const UiElement& e, Vec2 p) {
    if (!e.blocksRaycasts || !e.graphic->raycastTarget) return false;
    if (e.clip.enabled && !Rect{e.clip.x, e.clip.y, e.clip.width, e.clip.height}.Contains(p)) return false;
    // An element scaled to nothing yields an infinite point, which no finite rectangle contains.
    Vec2 local = e.rect->ScreenToLocal(p);
    return e.rect->rect().Contains(local) && e.graphic->HitTest(local);
}
} // namespace

std::vector<RaycastResult> Raycaster::RaycastAll(const std::vector<UiElement>& elements, Vec2 p) {
    std::vector<RaycastResult> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!Hits(e, p)) continue;
        hits.push_back(
            RaycastResult{&e.graphic->gameObject(), e.graphic, e.graphic->gameObject().name, e.sortOrder, p});
    }
    return hits;
}

Graphic* Raycaster::TopHit(Scene& scene, const Screen& screen, Vec2 screenPoint) {
    return TopHit(UiTraversal::CollectForHitTests(scene, screen), screenPoint);
}

// Stops at the first hit, so elements further down are not tested.
Graphic* Raycaster::TopHit(const std::vector<UiElement>& elements, Vec2 p) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (Hits(*it, p)) return it->graphic;
    return nullptr;
}

} // namespace orrivex::engine::ui
