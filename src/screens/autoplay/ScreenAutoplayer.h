// The built-in player's half for the screens (--autoplay): it plays the tutorial by pressing what each
// step asks for (the OK button, the button in the circle, the drag the hand shows, the crate, the
// enemy) and answers every other screen as a player would: it collects, claims, revives, prestiges
// when offered, and closes what is left. Everything goes through the real pointer path, one gesture at
// a time, each over a few frames; the back key is its last resort. The battlefield has a player of its
// own for the rest of the game.
#pragma once

#include "core/util/SceneLookup.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace orrivex::screens {

class BaseScreenController;

class ScreenAutoplayer : public engine::Component {
public:
    // Presses of one button on one opening of a screen before the next button is tried.
    static constexpr int MaxPressesPerButton = 3;

    // Game seconds between two decisions once a gesture is over.
    float thinkInterval = 0.25f;
    // Frames a drag takes from press to release.
    int dragFrames = 12;
    // A screen still open after this long without a way out found is left with the back key.
    float stuckSeconds = 20.0f;
    // With the main tutorial unfinished and nothing on screen for this long, the tutorial is shown
    // again as a restart would show it (another screen may have taken its place).
    float tutorialLostSeconds = 2.0f;
    // Game seconds before the same offer on the main screen is taken up again.
    float offerCooldown = 60.0f;

    // What it has done, for the log and for tests.
    int taps = 0;
    int drags = 0;
    int backKeys = 0;
    int tutorialResumes = 0;
    int offersTaken = 0;

    // The buttons it presses on a screen, in order of preference, by object name.
    static std::vector<std::string> ButtonsFor(const std::string& screenName);

    void Update() override;

private:
    struct Step {
        enum Kind { Down, Move, Up, BackDown, BackUp } kind;
        engine::Vec2 position;
    };

    void Decide();
    bool PlayTutorial();
    bool AnswerScreen(BaseScreenController& screen);
    bool PressButtonNamed(engine::GameObject& root, const std::string& name);
    void ResumeLostTutorial();
    // With no screen open after the main tutorial: the level-up, a free spin, achievements to claim and
    // the store's free ballista, as their buttons on the main screen show them.
    bool TakeOffers();
    void Tap(engine::Vec2 screen);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Back();
    bool ScreenPoint(const engine::GameObject& object, engine::Vec2& out) const;

    std::deque<Step> steps_;
    float wait_ = 0.0f;
    engine::Ref<BaseScreenController> watched_;
    float watchedFor_ = 0.0f;
    float nothingShownFor_ = 0.0f;
    int lastState_ = -1;
    int lastDefeatWave_ = -1;
    bool defeatAnswered_ = false;
    std::map<std::string, int> pressesOnScreen_;
    std::map<std::string, double> offerTakenAt_;
    // The main screen's buttons, found once.
    core::util::PathCache objects_;
};

} // namespace orrivex::screens
