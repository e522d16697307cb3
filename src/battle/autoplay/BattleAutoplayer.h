// The built-in player of the battlefield (--autoplay). It plays only through the pointer, as a person
// with a mouse would: it opens crates and gift chests by tapping them, merges equal ballistas and puts
// the strongest on the wall by dragging them, buys with the buy button, calls the boss when the hint
// would, leaves a boss fight that is about to cost the castle, and taps the enemy in between. One
// gesture at a time, each over a few frames (press, moves, release). It waits for the end of the main
// tutorial and while a screen is open; screens and the tutorial are the screens' own player's.
#pragma once

#include "core/util/SceneLookup.h"
#include "engine/Component.h"

#include <deque>

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::GameDataController;

class BattleAutoplayer : public engine::Component {
public:
    // Seconds between two decisions once a gesture is over.
    float thinkInterval = 0.12f;
    // Frames a drag takes from press to release.
    int dragFrames = 10;

    void Update() override;

    // What the player has done, for the log and for tests.
    int taps = 0;
    int drags = 0;
    int buys = 0;

private:
    struct Step {
        enum Kind { Down, Move, Up } kind;
        engine::Vec2 position;
    };

    void Decide();
    bool OpenCrate();
    bool TapGiftChest();
    bool Merge();
    bool Place();
    bool Buy();
    bool CallOrLeaveBoss();
    void TapEnemy();
    void Tap(engine::Vec2 screen);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    // Where a drag's first move goes: just past the threshold, off the interface.
    engine::Vec2 DragStart(engine::Vec2 from, engine::Vec2 to) const;
    bool ClickButton(const char* path);
    bool ScreenPoint(const engine::GameObject& object, engine::Vec2& out) const;
    bool ScreenOpen() const;

    std::deque<Step> steps_;
    float wait_ = 0.0f;
    int decisions_ = 0;
    GameDataController* gd_ = nullptr;
    // The screen blocker and the main screen's buttons, found once.
    mutable core::util::PathCache objects_;
};

} // namespace orrivex::battle
