// Delivers the primary pointer to world objects: a press casts a ray from the main camera through the
// point where the pointer went down, and the first collider hit gets OnPointerDown; the same object then
// gets OnPointerDrag every frame the pointer is held (in the press's own frame too when the pointer
// moved on within it, as on a slow frame) and OnPointerUp when it is released, wherever that is. A press
// over the interface reaches no world object.
#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace orrivex::engine {

class Input;
class Scene;

class PointerDispatcher {
public:
    // Answers whether a screen point is over an interface element that takes pointer input.
    std::function<bool(Vec2)> isOverUi;
    // Layers a press can hit; "Ignore Raycast" is left out by default.
    int layerMask = ~(1 << 2);

    void Dispatch(Scene& scene, const Input& input);
    GameObject* Pressed() const { return pressed_.Get(); }

private:
    void Send(GameObject& target, int phase, const PointerEvent& e);
    Ref<GameObject> pressed_;
    Vec3 pressPoint_{0.0f};
    // The receivers of the outermost Send, kept so that a held pointer's frames do not allocate.
    std::vector<Ref<Component>> receivers_;
    bool sending_ = false;
};

} // namespace orrivex::engine
