// What the tutorial asks of the battlefield: which slots take touches, and which ballista or crate is
// the one the player is meant to touch through the overlay (the others ignore touches that land on the
// interface). The battlefield's level generator implements it; without one the tutorial switches the
// slots' colliders itself and marks nothing.
#pragma once

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::screens {

class TutorialFieldPort {
public:
    virtual ~TutorialFieldPort() = default;
    // The touch area of the slot's scene object.
    virtual void SetSlotTouchable(engine::GameObject& slot, bool touchable) = 0;
    // Marks a ballista's or a crate's object as the tutorial's target, or clears the mark; any other
    // object is left alone.
    virtual void SetTargetOfTutorial(engine::GameObject& object, bool target) = 0;
};

} // namespace orrivex::screens
