/*
 * Covers the daily reward calendar and the lucky wheel, from the drawing rule to the payment. The
 * calendar tests call the reward manager and look at the screen or the queue of screens. The wheel
 * tests set the free-turn time, bonus turns and crystals first, since these decide which kind of
 * turn a press uses. A turn then draws a slice, spins, shows the reward and pays on the claim, or
 * pays at once if the screen is hidden while it turns.
 */
#include "ProgressScreensFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"

#include "engine/GameObject.h"
#include "screens/progress/DailyRewardItemController.h"
#include "screens/progress/DailyRewardScreenController.h"
#include "screens/progress/DailySpinScreenController.h"
#include "screens/progress/ScreenTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orrivex::screens::test {
namespace {

using namespace engine;
using core::data::RewardType;
using screens::DailySpinScreenController;

class DailyRewardTest : public ProgressScreensTest {
protected:
    screens::DailyRewardScreenController& Calendar() { return ScreenOf<screens::DailyRewardScreenController>(); }
    std::vector<GameObject*> Days() {
        std::vector<GameObject*> days;
        for (Transform* t : Calendar().Container->transform().children()) days.push_back(&t->gameObject());
        return days;
    }
};

TEST_F(DailyRewardTest, DayFourPaysFirstThenShowsThreeEarnedDaysTodayAndTheRest) {
    const int crystals = gd.persistentData.inventoryData.playerCrystal;
    rewards->GiveDailyReward(4);
    // Checked before waiting for the calendar, so the payment does not depend on the screen being
    // opened or closed.
    EXPECT_EQ(gd.persistentData.inventoryData.playerCrystal, crystals + 40); // day 4: 40 crystals
    WaitOpen(Calendar());
    const auto days = Days();
    ASSERT_EQ(days.size(), 15u);
    for (size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(i);
        // The index starts at zero: 0 to 2 are the days already earned, 3 is day four, and the
        // others are still to come.
        EXPECT_EQ(days[i]->name, i < 3 ? "EarnedDay" : i == 3 ? "CurrentDay" : "UnearnedDay");
        auto* item = days[i]->GetComponent<screens::DailyRewardItemController>();
        EXPECT_EQ(screens::TermParameterOf(*item->DayText.Get(), "Num"), std::to_string(i + 1));
    }
    // Takes the day number as the player counts it, from 1, and returns that row's reward label.
    auto text = [&](int day) {
        return days[size_t(day - 1)]->GetComponent<screens::DailyRewardItemController>()->RewardText;
    };
    EXPECT_EQ(screens::TermOf(*text(1).Get()), "DailyRewardCoins0");
    EXPECT_EQ(text(1)->text, "DAILYREWARDCOINS0");
    EXPECT_EQ(text(2)->text, "Crystal x20");
    EXPECT_EQ(text(15)->text, "DailyRewardLuckySpin x1");
}

// Day 6 opens the calendar once and day 7 continues the streak. Day 8 is missed, so day 9 does not
// open it but starts a new streak, which day 10 continues.
TEST_F(DailyRewardTest, TheCalendarOpensOncePerNewDayOfTheStreakAndAMissedDayRestartsIt) {
    struct Step {
        int day;
        bool opens;
    } steps[] = {{6, true}, {6, false}, {7, true}, {9, false}, {10, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day);
        SetNow(2027, 1, s.day, 9);
        // Read just before each check, so calendars queued by earlier steps do not disturb the
        // comparison.
        const size_t queued = manager->screenStack.size();
        rewards->CheckDailyReward();
        EXPECT_EQ(manager->screenStack.size(), queued + (s.opens ? 1 : 0));
    }
}

// The running sums are 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 0.9375 and 1. A draw equal to a sum
// still takes that slice, so 0.25 gives 0 and 0.2501 gives 1, while 0.9 passes 0.875 and gives 6.
// A draw of 1.01 is reached by no sum and falls to the last slice.
TEST(WheelDrawTest, TheFirstRunningSumThatReachesTheDrawWins) {
    const std::vector<float> weights{0.25f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.0625f, 0.0625f};
    struct Case {
        float v;
        int index;
    } cases[] = {{0.0f, 0}, {0.25f, 0}, {0.2501f, 1}, {0.5f, 2}, {0.9f, 6}, {1.0f, 7}, {1.01f, 7}};
    for (const Case& c : cases) EXPECT_EQ(DailySpinScreenController::WeightedDraw(weights, c.v), c.index) << c.v;
    // An empty list also gives 0, so the result is not a usable index unless the list has entries.
    EXPECT_EQ(DailySpinScreenController::WeightedDraw({}, 0.5f), 0);
}

class DailySpinTest : public ProgressScreensTest {
protected:
    DailySpinTest() {
        // Eight crystal slices of 1..8 crystals: the crystals paid tell which slice won.
        for (int i = 0; i < 8; ++i) {
            core::data::SpinRewardData r;
            r.typeId = RewardType::Crystal;
            r.amount = i + 1;
            r.weight = 0.125f;
            gd.staticData.spinRewards.push_back(r);
        }
        gd.staticData.hardCurrencyData.dailySpinCost = 25;
        // The free turn became due a minute ago, so it is available unless a test moves this time.
        gd.persistentData.timestampData.spinResetTime = Now().AddMinutes(-1);
    }
    DailySpinScreenController& Spin() { return ScreenOf<DailySpinScreenController>(); }
    void Open() {
        Press(*ui.SpinButton.Get());
        WaitOpen(Spin());
    }
    void WaitTurnEnd() {
        // A failed assertion here ends only this helper; the calling test goes on.
        ASSERT_TRUE(rt.RunUntil(60 * 13, Dt, [&] { return !Spin().spinning; }));
    }
    int Crystals() const { return gd.persistentData.inventoryData.playerCrystal; }
};

TEST_F(DailySpinTest, AFreeTurnComesBeforeBonusTurnsAndLandsTheDrawnSliceAtTheTop) {
    gd.persistentData.inventoryData.bonusSpinCount = 3;
    Open();
    // Also confirms that the eight slices added by the fixture are the only ones on the wheel.
    ASSERT_EQ(Spin().wheel->transform().childCount(), 8);
    EXPECT_EQ(Spin().wheel->transform().GetChild(1)->gameObject().GetComponentInChildren<ui::Label>()->text, "2");
    const DateTime pressedAt = Now();
    Press(*Spin().SpinButton.Get());
    EXPECT_TRUE(Spin().spinning);
    // The free turn is used first, so the bonus turns are untouched and the next free turn moves a
    // day ahead.
    EXPECT_EQ(gd.persistentData.inventoryData.bonusSpinCount, 3);
    EXPECT_NEAR((gd.persistentData.timestampData.spinResetTime.ToLocalTime() - pressedAt).TotalHours(), 24.0, 0.01);
    EXPECT_EQ(std::count(outside.begin(), outside.end(), "event dailySpinUsed"), 1);

    // While it turns nothing closes the screen and the spin button is off.
    RunSeconds(1.0f);
    EXPECT_FALSE(Spin().SpinButton->interactable());
    Press(Child(Spin().gameObject(), "Panel/CloseButton"));
    Escape();
    EXPECT_TRUE(Shown(Spin()));
    EXPECT_TRUE(Spin().spinning);

    WaitTurnEnd();
    const int drawn = Spin().itemNumber;
    // Slice i sits at 22.5 - 45 i degrees on the wheel; the wheel's turn brings it within half a slice of the top.
    const float top = std::remainder(22.5f - 45.0f * float(drawn) + Spin().WheelAngle(), 360.0f);
    EXPECT_LE(std::fabs(top), 22.5f + 1e-3f) << "slice " << drawn << " rests at " << top;
    EXPECT_TRUE(Shown(*Spin().ClaimRewardModeContainer.Get()));
    EXPECT_FALSE(Shown(*Spin().SpinModeContainer.Get()));
    EXPECT_EQ(Spin().RewardText->text, std::to_string(drawn + 1) + " Crystal");

    // Read after the wheel has stopped, so the difference below shows that the claim itself pays
    // the reward.
    const int before = Crystals();
    Press(Child(*Spin().ClaimRewardModeContainer.Get(), "ClaimButton"));
    EXPECT_EQ(Crystals(), before + drawn + 1);
    EXPECT_TRUE(Shown(*Spin().SpinModeContainer.Get()));
    // The bonus turns remain: the spin button is on again.
    Frame();
    EXPECT_TRUE(Spin().SpinButton->interactable());
    Press(*Spin().SpinButton.Get());
    // The free turn is gone, so this press takes a bonus turn and 3 becomes 2.
    EXPECT_EQ(gd.persistentData.inventoryData.bonusSpinCount, 2);
}

TEST_F(DailySpinTest, ABoughtTurnNeedsTheCrystalsOrOpensTheCrystalStore) {
    gd.persistentData.timestampData.spinResetTime = Now().AddHours(5);
    // One crystal below the cost of 25: the press must open the store and spend nothing.
    gd.persistentData.inventoryData.playerCrystal = 24;
    Open();
    EXPECT_FALSE(Spin().SpinButton->interactable());
    Press(*Spin().SpinWithCrystalButton.Get());
    EXPECT_EQ(hookCalls, std::vector<std::string>{"currency store"});
    EXPECT_EQ(Crystals(), 24);
    EXPECT_FALSE(Spin().spinning);

    // The same open screen accepts the turn once the crystals suffice: 30 - 25 leaves 5.
    gd.persistentData.inventoryData.playerCrystal = 30;
    Press(*Spin().SpinWithCrystalButton.Get());
    EXPECT_TRUE(Spin().spinning);
    EXPECT_EQ(Crystals(), 5);
    EXPECT_EQ(std::count(outside.begin(), outside.end(), "event spinWithCrystal"), 1);
}

TEST_F(DailySpinTest, ATurnCutShortStillPaysAndLetsScreensCloseAgain) {
    Open();
    Press(*Spin().SpinButton.Get());
    RunSeconds(2.0f);
    ASSERT_TRUE(Spin().spinning);
    const int before = Crystals();
    // Hides the screen in mid-turn, which the close button and back key cannot do. The slice is
    // already drawn, so its reward is paid without a claim, closing is allowed again and the wheel
    // returns to zero.
    manager->HideAllScreens();
    EXPECT_EQ(Crystals(), before + Spin().itemNumber + 1);
    EXPECT_TRUE(manager->ScreenClosable);
    EXPECT_EQ(Spin().WheelAngle(), 0.0f);
}

TEST_F(DailySpinTest, TheSpinBadgeShowsAWaitingFreeOrBonusTurn) {
    GameObject& badge = Child(ui.SpinButton->gameObject(), "FreeIndicator");
    struct Case {
        int freeInMinutes;
        int bonus;
        bool shown;
    } cases[] = {{-1, 0, true}, {60, 0, false}, {60, 2, true}};
    for (const Case& c : cases) {
        gd.persistentData.timestampData.spinResetTime = Now().AddMinutes(c.freeInMinutes);
        gd.persistentData.inventoryData.bonusSpinCount = c.bonus;
        // The badge reads time and bonus turns anew, so one frame after the change must be enough.
        Frame();
        EXPECT_EQ(badge.activeSelf(), c.shown) << c.freeInMinutes << " " << c.bonus;
    }
}

} // namespace
} // namespace orrivex::screens::test
