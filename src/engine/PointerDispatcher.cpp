/*
 * Turns a frame's input into calls on one world object. Dispatch handles press, drag and release
 * in that order, and Send passes an event to the target's active components. Drag and release go
 * to pressed_, a handle set by a press and cleared by a release.
 */
#include "engine/PointerDispatcher.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace orrivex::engine {

void PointerDispatcher::Send(GameObject& target, int phase, const PointerEvent& e) {
    std::vector<Ref<Component>> nested; // a handler that dispatches again
    const bool outer = !sending_;
    // A nested Send that cleared receivers_ would empty the list the outer loop is still walking,
    // so it fills its own.
    std::vector<Ref<Component>>& refs = outer ? receivers_ : nested;
    sending_ = true;
    refs.clear();
    for (auto& c : target.components()) refs.emplace_back(c.get());
    for (auto& r : refs) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (phase == 0) r->OnPointerDown(e);
        else if (phase == 1) r->OnPointerDrag(e);
        else r->OnPointerUp(e);
    }
    if (outer) sending_ = false;
}

void PointerDispatcher::Dispatch(Scene& scene, const Input& input) {
    const Vec2 pos = input.mousePosition();
    bool dragNow = input.GetMouseButton(0);
    if (input.GetMouseButtonDown(0)) {
        // The press is tested where it happened; moves that came in the same frame are a drag already.
        const Vec2 at = input.pressPosition(0);
        dragNow = dragNow && pos != at;
        // Dropped before the interface test, so a press that hits nothing leaves no earlier object
        // to receive drags.
        pressed_.Reset();
        if (!(isOverUi && isOverUi(at))) {
            if (Camera* cam = Camera::Main(scene)) {
                auto hit = scene.physics().Raycast(cam->ScreenPointToRay(at), Physics::Infinity, layerMask);
                if (hit) {
                    pressed_.Reset(&hit->gameObject());
                    pressPoint_ = hit->point;
                    Send(hit->gameObject(), 0, PointerEvent{at, pressPoint_, 0});
                }
            }
        }
    }
    if (dragNow && pressed_.Alive()) Send(*pressed_, 1, PointerEvent{pos, pressPoint_, 0});
    if (input.GetMouseButtonUp(0)) {
        if (pressed_.Alive()) Send(*pressed_, 2, PointerEvent{pos, pressPoint_, 0});
        pressed_.Reset();
    }
}

} // namespace orrivex::engine
