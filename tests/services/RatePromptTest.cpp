/*
 * Follows the rating prompt from a closed new-merge screen to the player's answer and on to the
 * next level that asks. The helper sets the merge level, closes the screen and measures how long
 * the prompt takes. The test calls it for levels 7, 8 and 13 in that order, because the answer
 * given at 8 decides what happens at 13. The parameter is true when the player rates at level 8.
 */
#include "ServicesFixture.h"
#include "core/data/PersistentData.h"

#include "screens/progress/NewMergeScreenController.h"
#include "services/rate/RateGameScreenController.h"

#include <algorithm>

namespace orrivex::services::test {
namespace {

using namespace engine;

// The player reaches merge level 8 and answers the prompt; later level 13 is reached.
class RatePromptTest : public ServicesTest, public ::testing::WithParamInterface<bool> {
protected:
    svc::RateGameScreenController& Prompt() { return ScreenOf<svc::RateGameScreenController>(); }
    screens::NewMergeScreenController& Merge() { return ScreenOf<screens::NewMergeScreenController>(); }

    // Closes the new-merge screen at this level; returns the game seconds until the prompt is shown
    // (negative when it did not come within 15 s).
    float MergeAndWaitForPrompt(int maxMergeLevel) {
        gd.persistentData.playerData.maxMergeLevel = maxMergeLevel;
        opener->ShowNewMergeScreen();
        WaitOpen(Merge());
        Press(Child(Merge().gameObject(), "Panel/ContinueButton"));
        // Taken right after the press, so the measured time starts at the closing of the screen
        // and not at its opening.
        const float closedAt = GameTime::Instance->time;
        if (!RunFor(15.0f, [&] { return Shown(Prompt()); })) return -1.0f;
        // Measured before WaitOpen, so the time the prompt needs to finish opening is not
        // included.
        const float after = GameTime::Instance->time - closedAt;
        WaitOpen(Prompt());
        return after;
    }
};

TEST_P(RatePromptTest, ComesAtLevelEightAndAgainAtThirteenUnlessThePlayerRated) {
    const bool rateAtEight = GetParam();
    Frame();
    EXPECT_LT(MergeAndWaitForPrompt(7), 0.0f) << "no prompt at other levels";

    const float after = MergeAndWaitForPrompt(8);
    EXPECT_GE(after, 8.0f);
    // The prompt is due about 8 s after the closing; the upper bound leaves 1.2 s of slack.
    EXPECT_LE(after, 9.2f);
    auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "event rateScreenOpened"), 1);

    Press(Child(Prompt().gameObject(), rateAtEight ? "Panel/RateButton" : "Panel/RateLaterButton"));
    WaitAllClosed();
    events = TakeEvents();
    const std::string choice = rateAtEight ? "event rateButtonClicked" : "event rateLaterButtonClicked";
    ASSERT_EQ(std::count(events.begin(), events.end(), choice), 1);
    // The inner search finds the choice and the outer one starts from there, so the closing event
    // counts only if it comes after the choice.
    EXPECT_NE(std::find(std::find(events.begin(), events.end(), choice), events.end(),
                        "event screenClosed closedFrom=button"),
              events.end())
        << "closed through the close button's path";
    EXPECT_EQ(gd.persistentData.persistentPlayerData.gameRated, rateAtEight);
    // The address carries the package id that the fixture sets; choosing later must open nothing.
    EXPECT_EQ(fakes.urlOpener.opened, rateAtEight ? std::vector<std::string>{"market://details?id=com.orrivex.test"}
                                                  : std::vector<std::string>{});

    const float again = MergeAndWaitForPrompt(13);
    if (rateAtEight) {
        // The negative value means that the full 15 s went by, well past the 8 s after which the
        // prompt would have come.
        EXPECT_LT(again, 0.0f) << "a rated game is never asked again";
    } else {
        EXPECT_GE(again, 8.0f);
        events = TakeEvents();
        // The prompt does appear a second time here, but its opening event was already sent at
        // level 8 in the same run.
        EXPECT_EQ(std::count(events.begin(), events.end(), "event rateScreenOpened"), 0) << "once per run";
    }
}

INSTANTIATE_TEST_SUITE_P(AnswerAtEight, RatePromptTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rate" : "Later"; });

} // namespace
} // namespace orrivex::services::test
