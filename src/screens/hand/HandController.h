// The pointing hand on the interface layer: shows the player one gesture at a time, a tap on a point
// (with a ripple) or a drag from one point to another, and remembers what the gesture is for. Hints
// from play wait for the end of the main tutorial; the tutorial's own tap does not.
#pragma once

#include "battle/ports/HandState.h"
#include "core/util/ListenerOwner.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace orrivex::engine {
class Animator;
class GameObject;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace orrivex::engine

namespace orrivex::screens {

using battle::HandState;

using orrivex::battle::HandState;

class HandController : public engine::Component {
public:
    static inline HandController* Instance = nullptr;

    HandController();
    ~HandController() override;

    HandState handState = HandState::Inactive;
    // Its size converts viewport coordinates (0..1) to interface positions; the hand and the ripple are
    // placed in it from its lower-left corner.
    engine::Ref<engine::ui::RectTransform> interfaceRect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowHandAndTap(engine::GameObject& target, engine::Vec2 offset, HandState state, float interval);
    void ShowHandAndTap(engine::Vec2 position, engine::Vec2 offset, float interval);
    void ShowHandAndMove(engine::Vec2 startViewport, engine::Vec2 offsetViewport, HandState state);
    void HideHand();
    engine::Vec2 GetTargetViewportPosition(const engine::GameObject& target) const;
    bool IsAnimating() const;

private:
    engine::Vec2 InterfaceSize() const;
    void SetHandAlpha(float alpha);
    void SetHandShown(bool shown);
    engine::Routine TapRoutine(float interval);
    engine::Routine MoveRoutine(engine::Vec2 offset);

    engine::Ref<engine::GameObject> hand_;
    engine::Ref<engine::ui::RectTransform> handRect_;
    engine::Ref<engine::ui::Image> handImage_;
    engine::Ref<engine::GameObject> tapAnim_;
    engine::Ref<engine::Animator> ripple_;
    engine::RoutineHandle tapRoutine_;
    engine::RoutineHandle moveHandRoutine_;
    core::util::ListenerOwner listeners_;
};

} // namespace orrivex::screens
