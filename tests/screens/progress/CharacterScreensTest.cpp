/*
 * Checks the prestige rules as plain functions, then the character, prestige and level-up screens
 * as a player meets them. The screen tests set level, gold or multiplier in gd, open a screen, let
 * simulated time pass and compare labels and buttons with that data. A prestige runs from the
 * character screen through the confirmation to the result screen, each step relying on the state
 * the previous one left. The level-up tests cover the crystal payment and the timing of the
 * button's shine.
 */
#include "ProgressScreensFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"

#include "engine/GameObject.h"
#include "screens/progress/CharacterScreenController.h"
#include "screens/progress/LevelUpButtonController.h"
#include "screens/progress/PlayerLevelUpScreenController.h"
#include "screens/progress/PrestigeConfirmationScreen.h"
#include "screens/progress/PrestigeDoneScreen.h"
#include "screens/progress/ScreenTexts.h"

#include <gtest/gtest.h>

namespace orrivex::screens::test {
namespace {

using namespace engine;
using screens::CharacterScreenController;

// The number of prestiges already made is the index into the table, held at the last entry: counts
// 0, 1 and 2 give 15, 20 and 25, while 3 and 4 stay at 25.
TEST(PrestigeRulesTest, TheLastRequiredLevelServesEveryLaterPrestige) {
    const std::vector<int> table{15, 20, 25};
    const int expected[] = {15, 20, 25, 25, 25};
    for (int count : {0, 1, 2, 3, 4})
        EXPECT_EQ(CharacterScreenController::RequiredPrestigeLevel(table, count), expected[count]) << count;
}

// The percentage is (multiplier - 1) * 100. A multiplier of 1.125 gives 12.5, which goes down to
// the even 12, and 1.375 gives 37.5, which goes up to the even 38. These multipliers are exact as
// floats, so the halves are true ties.
TEST(PrestigeRulesTest, TheDamageBonusIsAWholePercentWithHalvesToTheEvenNeighbour) {
    struct Case {
        float multiplier;
        const char* text;
    } cases[] = {{1.0f, "0%"}, {1.25f, "25%"}, {1.125f, "12%"}, {1.375f, "38%"}, {2.5f, "150%"}};
    for (const Case& c : cases) EXPECT_EQ(CharacterScreenController::DamageBonusText(c.multiplier), c.text);
}

class CharacterTest : public ProgressScreensTest {
protected:
    CharacterScreenController& Character() { return ScreenOf<CharacterScreenController>(); }
    screens::PrestigeConfirmationScreen& Confirm() { return ScreenOf<screens::PrestigeConfirmationScreen>(); }
    screens::PrestigeDoneScreen& Done() { return ScreenOf<screens::PrestigeDoneScreen>(); }
    void OpenCharacter() {
        Press(*ui.CharacterButton.Get());
        WaitOpen(Character());
    }
};

TEST_F(CharacterTest, ThePrestigeOfferAppearsExactlyAtTheRequiredLevel) {
    gd.persistentData.playerData.weaponsDamageMultiplier = 1.375f;
    gd.persistentData.persistentPlayerData.lifetimeMaxWave = 42;
    gd.persistentData.playerData.playerLevel = 14;
    OpenCharacter();
    auto rows = Character().StatisticsPanelContent->transform().children();
    // Fatal on a wrong count, because the rows are indexed up to 3 below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(screens::TermOf(ChildComponent<ui::Label>(rows[0]->gameObject(), "LabelBg/Label")),
              "StatLifetimeMaxWave");
    EXPECT_EQ(screens::TermOf(ChildComponent<ui::Label>(rows[3]->gameObject(), "LabelBg/Label")),
              "StatCurrentDamageBonus");
    EXPECT_EQ(Character().lifetimeMaxWaveText->text, "42");
    EXPECT_EQ(Character().currentDamageBonusText->text, "38%");
    EXPECT_EQ(Character().LevelText->text, "14");

    // Taken from the game data, not written as a number, so a change of balance does not break the
    // test. The same text is expected at level 14 and again at 15.
    const std::string bonus = std::to_string(int(std::lrint(gd.CalculatePrestigeBonusPercentage())));
    EXPECT_FALSE(Shown(*Character().PrestigeButton.Get()));
    EXPECT_FALSE(Shown(Character().TapToPrestigeLabel1->gameObject()));
    EXPECT_TRUE(Shown(Character().PrerequisiteLabel2->gameObject()));
    EXPECT_EQ(screens::TermParameterOf(*Character().PrerequisiteLabel2.Get(), "LevelIndex"), "15");
    EXPECT_EQ(screens::TermParameterOf(*Character().PrerequisiteLabel3.Get(), "BoostPercentage"), bonus);

    // The screen follows the level while it is open.
    gd.persistentData.playerData.playerLevel = 15;
    // The level was written directly into the data, so a single frame must be enough for the open
    // screen to notice it and swap the prerequisite labels for the offer.
    Frame();
    EXPECT_TRUE(Shown(*Character().PrestigeButton.Get()));
    EXPECT_TRUE(Shown(Character().TapToPrestigeLabel2->gameObject()));
    EXPECT_FALSE(Shown(Character().PrerequisiteLabel1->gameObject()));
    EXPECT_EQ(screens::TermParameterOf(*Character().TapToPrestigeLabel2.Get(), "BoostPercentage"), bonus);
    EXPECT_EQ(Character().LevelText->text, "15");
}

TEST_F(CharacterTest, APrestigeGoesFromTheCharacterScreenThroughTheConfirmationToTheResult) {
    gd.persistentData.playerData.playerLevel = 15;
    // A recognisable amount, so that the reset of the run can be seen in the gold afterwards.
    gd.persistentData.playerData.playerGold = 5000;
    OpenCharacter();
    Press(*Character().PrestigeButton.Get());
    EXPECT_FALSE(Shown(Character()));
    EXPECT_TRUE(Shown(Confirm()));

    // The buttons wait 2 s after every opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // The first round ended with everything closed, so the second opens the confirmation
        // directly. This shows that the wait starts again and is not used up by the first opening.
        if (opening == 1) {
            manager->ShowScreen<screens::PrestigeConfirmationScreen>();
            Frame();
        }
        // Checks at 1.9 s and 2.1 s enclose the 2 s limit from both sides.
        RunSeconds(1.9f);
        EXPECT_FALSE(Shown(*Confirm().PrestigeButton.Get()));
        EXPECT_FALSE(Shown(*Confirm().ContinueGameButton.Get()));
        RunSeconds(0.2f);
        EXPECT_TRUE(Shown(*Confirm().PrestigeButton.Get()));
        EXPECT_TRUE(Shown(*Confirm().ContinueGameButton.Get()));
        // Only the first round leaves by continuing, which must not count as a prestige. The
        // second leaves the screen open for the press after the loop.
        if (opening == 0) {
            Press(*Confirm().ContinueGameButton.Get());
            WaitAllClosed();
            EXPECT_EQ(gd.persistentData.persistentPlayerData.prestigeCount, 0);
        }
    }

    Press(*Confirm().PrestigeButton.Get());
    EXPECT_EQ(gd.persistentData.persistentPlayerData.prestigeCount, 1);
    EXPECT_NE(gd.persistentData.playerData.playerGold, 5000) << "the run starts over";
    // The result screen does not follow at once: no screen is current right after the press, and
    // it is looked for 1.1 s later.
    EXPECT_FALSE(manager->currentScreen.Get());
    RunSeconds(1.1f);
    ASSERT_TRUE(Shown(Done()));
    // Calculated again after the prestige, since the description announces the bonus of the next
    // one and not of the one just made.
    const std::string bonus = std::to_string(int(std::lrint(gd.CalculatePrestigeBonusPercentage())));
    EXPECT_EQ(screens::TermParameterOf(*Done().Description.Get(), "BoostPercentage"), bonus)
        << "what the next one adds";
    const float multiplier = gd.persistentData.playerData.weaponsDamageMultiplier;
    EXPECT_EQ(screens::TermParameterOf(*Done().Description.Get(), "DamageBonus"),
              std::to_string(int(std::lrint((multiplier - 1.0f) * 100.0f))))
        << "the bonus the ballistas have now";
    EXPECT_FALSE(Done().CloseButton->interactable());
    // Pressing the disabled button must leave the screen open; two seconds later the same press
    // closes it.
    Press(*Done().CloseButton.Get());
    EXPECT_TRUE(Shown(Done()));
    RunSeconds(2.0f);
    EXPECT_TRUE(Done().CloseButton->interactable());
    Press(*Done().CloseButton.Get());
    WaitAllClosed();
}

class LevelUpTest : public ProgressScreensTest {
protected:
    LevelUpTest() { gd.staticData.hardCurrencyData.playerLevelUpReward = 10; }
    screens::PlayerLevelUpScreenController& LevelUp() { return ScreenOf<screens::PlayerLevelUpScreenController>(); }
    int Crystals() const { return gd.persistentData.inventoryData.playerCrystal; }
};

// The three ways run in one fixture, so the crystals are read anew before each opening and every
// round must add exactly 10.
TEST_F(LevelUpTest, TheCrystalsArePaidOncePerOpeningHoweverTheScreenCloses) {
    gd.persistentData.playerData.playerLevel = 7;
    enum class Way { ClaimButton, BackKey, CloseThenBackKey };
    for (Way way : {Way::ClaimButton, Way::BackKey, Way::CloseThenBackKey}) {
        SCOPED_TRACE(int(way));
        const int before = Crystals();
        opener->ShowPlayerLevelUpScreen();
        WaitOpen(LevelUp());
        EXPECT_EQ(LevelUp().levelText->text, "7");
        ASSERT_EQ(LevelUp().rewardsContainer->transform().childCount(), 1);
        EXPECT_EQ(ChildComponent<ui::Label>(*LevelUp().rewardsContainer.Get(), "RewardItem/RewardText").text, "10");
        if (way == Way::BackKey) {
            Escape();
        } else {
            Press(Child(LevelUp().gameObject(), "Panel/ClaimButton"));
            if (way == Way::CloseThenBackKey) Escape(); // while the closing animation runs
        }
        WaitAllClosed();
        // A few frames beyond the closing, so that a late second payment would still be caught by
        // the count below.
        Frames(3);
        EXPECT_EQ(Crystals(), before + 10);
    }
}

TEST_F(LevelUpTest, TheButtonsShineSweepsForASecondAfterEachPauseOfOneAndAHalf) {
    screens::GameButton& button = *ui.LevelUpButton.Get();
    auto& shine = *button.GetComponent<screens::LevelUpButtonController>();
    // The second round switches the button off and on again, and expects the same timeline from
    // its beginning.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        button.gameObject().SetActive(true);
        const float start = shine.ShineValue();
        RunSeconds(1.4f);
        EXPECT_EQ(shine.ShineValue(), start) << "still in the pause";
        RunSeconds(0.6f);
        const float sweeping = shine.ShineValue();
        EXPECT_GT(sweeping, 0.3f);
        EXPECT_LT(sweeping, 0.7f);
        RunSeconds(0.6f);
        const float paused = shine.ShineValue();
        EXPECT_GT(paused, 0.95f);
        RunSeconds(1.2f);
        EXPECT_EQ(shine.ShineValue(), paused) << "the second pause";
        RunSeconds(0.5f);
        // About 0.3 s into the second sweep the value is low again, so the shine starts over from
        // the beginning and does not stay at the end.
        EXPECT_LT(shine.ShineValue(), 0.5f) << "the second sweep";
        button.gameObject().SetActive(false);
    }
}

} // namespace
} // namespace orrivex::screens::test
