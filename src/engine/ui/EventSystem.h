// Takes the primary pointer for the interface each frame, before world objects see it: a press goes to
// the element under the pointer (and the first handler above it), a release on the object that took
// the press is a click, movement past a few pixels starts a drag (sliders start at once). A drag taken
// by another object than the pressed one (a scrolling list under a button) cancels the click.
//
// Hook: the runtime calls Process right after the input's BeginFrame and before world pointer
// dispatch. Until it does, the component processes from its own Update (once per frame either way).
// While it exists it answers the world dispatcher's "is the pointer over the interface" question.
#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Raycaster.h"

#include <vector>

namespace orrivex::engine {
class Input;
}

namespace orrivex::engine::ui {

class EventSystem : public Component {
public:
    static inline EventSystem* Instance = nullptr;

    float dragThreshold = 10.0f; // pixels

    void Process(const Input& input);
    // Every element under a screen point, topmost first, with its object's name.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    bool IsPointerOverUi(Vec2 screenPoint) const;
    // At the current pointer position.
    bool IsPointerOverUi() const;

    GameObject* pressedObject() const { return pressed_.Get(); }
    bool dragging() const { return data_.dragging; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Press(Vec2 position);
    void Hold(Vec2 position);
    void Release(Vec2 position);
    void CancelPress();
    void UpdatePressedLook(GameObject* hovered);
    GameObject* TopHit(Vec2 position, std::vector<RaycastResult>* all = nullptr) const;

    PointerEventData data_;
    Ref<GameObject> pressed_; // took the press (press or click handler)
    Ref<GameObject> dragTarget_;
    Ref<GameObject> pressedLook_; // the control shown pressed
    Vec2 lastPosition_{0.0f};
    int lastProcessedFrame_ = -1;
    bool held_ = false;
};

} // namespace orrivex::engine::ui
