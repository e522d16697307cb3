/*
 * Checks that the claim and welcome screens show the right amounts and pay them exactly once,
 * however the player leaves. Each test opens a screen through the opener, waits for it, leaves by
 * a button, the back key or a direct handler call, and compares the stored gold and crystals with
 * the values read before. The payment tests run all their ways in one fixture, so event and
 * achievement counts add up over the rounds. Each round waits for all screens to close before the
 * next one opens.
 */
#include "ProgressScreensFixture.h"
#include "core/data/AchievementData.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"

#include "core/util/NumericalFormatter.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localize.h"
#include "screens/progress/ClaimRewardScreenController.h"
#include "screens/progress/ScreenTexts.h"
#include "screens/progress/WelcomeScreenController.h"

#include <gtest/gtest.h>

namespace orrivex::screens::test {

using core::NumericalFormatter;
using core::RewardManager;
namespace {

using namespace engine;

enum class Close { ClaimButton, CloseButton, BackKey, TripleClaim };

class ClaimRewardTest : public ProgressScreensTest {
protected:
    screens::ClaimRewardScreenController& Claim() { return ScreenOf<screens::ClaimRewardScreenController>(); }
    // The amount of 1.25 is not the gold paid: the reward manager turns it into gold according to
    // the enemy level.
    static core::data::RewardData GiftChestGold() {
        core::data::RewardData r;
        r.typeId = core::data::RewardType::Gold;
        r.amount = 1.25;
        r.subTypeId = 2;
        return r;
    }
    double Gold() const { return gd.persistentData.playerData.playerGold; }
    int GiftChestProgress() { return gd.GetAchievementByName("GiftChest1")->PersistentData->currentProgress; }
    // Compares whole lines, so an event recorded with extra parameters is not counted under its
    // bare name.
    long Count(const std::string& line) const { return std::count(outside.begin(), outside.end(), line); }
};

TEST_F(ClaimRewardTest, EveryWayOfClosingPaysTheGiftOnceAndTheTripleClaimThreeTimesTheAmount) {
    // Set before the expected amount is calculated, because that amount depends on the enemy
    // level.
    gd.persistentData.enemyData.enemyLevel = 3;
    const double single = rewards->GetRewardAmount(1.25, RewardManager::CurrentEnemyLevel);
    // With an amount of zero, single and triple payment would look the same and every case would
    // pass.
    ASSERT_GT(single, 0.0);
    struct Case {
        Close how;
        double factor;
    } cases[] = {{Close::ClaimButton, 1}, {Close::CloseButton, 1}, {Close::BackKey, 1}, {Close::TripleClaim, 3}};
    // Events and gift chest progress are never reset between rounds, so both must equal the number
    // of openings so far. The triple claim counts as one gift too.
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.how));
        opener->ShowClaimRewardScreen(GiftChestGold(), true);
        WaitOpen(Claim());
        ++opened;
        EXPECT_TRUE(Shown(*Claim().IncreasedRewardContainer.Get()));
        EXPECT_EQ(ShownAdOffers(), 1) << "the triple claim";
        EXPECT_EQ(Claim().RewardText->text, NumericalFormatter::Format(single) + " Coins");
        // The offer multiplies the reward before conversion, 3 * 1.25 = 3.75, while the payment
        // below is checked as three times the converted single amount.
        EXPECT_EQ(Claim().IncreasedRewardText->text, NumericalFormatter::Format(rewards->GetRewardAmount(3.75, -1)));
        const double before = Gold();
        GameObject& panel = Child(Claim().gameObject(), "Panel");
        switch (c.how) {
        case Close::ClaimButton: Press(Child(panel, "Buttons/ClaimButton")); break;
        case Close::CloseButton: Press(Child(panel, "CloseButton")); break;
        case Close::BackKey: Escape(); break;
        case Close::TripleClaim: Press(Child(panel, "Buttons/IncreasedRewardContainer/IncreasedClaimButton")); break;
        }
        WaitAllClosed();
        // Extra frames after closing give a wrongly repeated payment the time to show.
        Frames(5);
        EXPECT_DOUBLE_EQ(Gold() - before, c.factor * single);
        EXPECT_EQ(Count("event giftClaimed"), opened);
        EXPECT_EQ(GiftChestProgress(), opened);
    }
    // Of the four rounds, only the triple claim may record this event.
    EXPECT_EQ(Count("event increasedGiftAmountVipRewarded"), 1);
}

TEST_F(ClaimRewardTest, ASecondGiftWaitsForTheFirstInsteadOfReplacingIt) {
    core::data::RewardData crystals;
    crystals.typeId = core::data::RewardType::Crystal;
    crystals.amount = 7;
    const int crystalsBefore = gd.persistentData.inventoryData.playerCrystal;
    const double goldBefore = Gold();
    // Both calls come before any frame runs, so the second request arrives while the first gift is
    // still unclaimed. Passing false here leaves out the triple offer.
    opener->ShowClaimRewardScreen(GiftChestGold(), false);
    opener->ShowDailyGiftScreen(crystals);
    WaitOpen(Claim());
    // The reference is kept over both gifts, which use the same screen and the same title label,
    // so its term must change when the second gift appears.
    auto& title = ChildComponent<Localize>(Claim().gameObject(), "Panel/TitleBg/Title");
    EXPECT_EQ(title.Term(), "ClaimRewardTitle");
    EXPECT_FALSE(Shown(*Claim().IncreasedRewardContainer.Get()));
    EXPECT_NEAR(CentreX(Child(Claim().gameObject(), "Panel/Buttons/ClaimButton")),
                CentreX(Child(Claim().gameObject(), "Panel")), 0.5f)
        << "alone, the claim sits in the middle";
    Press(Child(Claim().gameObject(), "Panel/Buttons/ClaimButton"));
    // Claiming the first gift brings up the second without another call to the opener.
    WaitOpen(Claim());
    EXPECT_EQ(Claim().RewardText->text, "7 Crystal");
    EXPECT_EQ(title.Term(), "DailyGiftTitle") << "the daily crystal gift says what it is";
    Press(Child(Claim().gameObject(), "Panel/Buttons/ClaimButton"));
    WaitAllClosed();
    // Checked only after both claims: the gold holds just the first gift and the crystals just the
    // second, so neither was lost or paid twice.
    EXPECT_DOUBLE_EQ(Gold() - goldBefore, rewards->GetRewardAmount(1.25, -1));
    EXPECT_EQ(gd.persistentData.inventoryData.playerCrystal, crystalsBefore + 7);
}

class WelcomeTest : public ProgressScreensTest {
protected:
    // The duration splits into 1 hour (3600 s), 2 minutes (120 s) and 5 seconds, and the remaining
    // 0.9 s is dropped. The 50 crystals cover the boost cost of 20.
    WelcomeTest() {
        gd.sessionData.offlineDuration = 3725.9f;
        gd.sessionData.offlineEarnings = 1000;
        gd.sessionData.passedLevelCount = 7;
        gd.staticData.hardCurrencyData.offlineEarningBoostCost = 20;
        gd.persistentData.inventoryData.playerCrystal = 50;
    }
    screens::WelcomeScreenController& Welcome() { return ScreenOf<screens::WelcomeScreenController>(); }
    GameObject& Panel() { return Child(Welcome().gameObject(), "Panel"); }
    double Gold() const { return gd.persistentData.playerData.playerGold; }
};

TEST_F(WelcomeTest, ShowsTheTimeAwayTheEnemiesBeatenAndTheGold) {
    opener->ShowWelcomeScreen();
    WaitOpen(Welcome());
    ui::Label& duration = *Welcome().OfflineDurationText.Get();
    EXPECT_EQ(screens::TermParameterOf(duration, "Hours"), "1");
    EXPECT_EQ(screens::TermParameterOf(duration, "Minutes"), "2");
    EXPECT_EQ(screens::TermParameterOf(duration, "Seconds"), "5");
    EXPECT_EQ(screens::TermParameterOf(*Welcome().PassedLevelText.Get(), "Count"), "7");
    EXPECT_EQ(Welcome().OfflineEarningsText->text, "+1000");
    EXPECT_TRUE(Shown(*Welcome().CrystalButton.Get()));
    EXPECT_EQ(ShownAdOffers(), 1) << "the double collect";
    EXPECT_EQ(ChildComponent<ui::Label>(Welcome().CrystalButton->gameObject(), "CostText").text, "20");
    Escape();
    WaitAllClosed();

    // One crystal short of the cost, so the crystal offer must disappear and leave the double
    // collect alone.
    gd.persistentData.inventoryData.playerCrystal = 19;
    opener->ShowWelcomeScreen();
    WaitOpen(Welcome());
    EXPECT_FALSE(Shown(*Welcome().CrystalButton.Get()));
    EXPECT_NEAR(CentreX(Child(Panel(), "Buttons/DoubleOffer")), CentreX(Panel()), 0.5f)
        << "alone, the double collect sits in the middle";
}

// The offline earnings are set once for all six rounds, and each round compares with the gold and
// crystals read at its start. Only the triple collect costs crystals: 50 fall to 30, and no later
// round spends more.
TEST_F(WelcomeTest, TheGoldIsPaidExactlyOnceWhicheverWayThePlayerLeaves) {
    enum class Way { Collect, CloseButton, BackKey, Double, Triple, DoubleWhileOpening };
    struct Case {
        Way way;
        double factor;
        int crystalsSpent;
    } cases[] = {{Way::Collect, 1, 0}, {Way::CloseButton, 1, 0}, {Way::BackKey, 1, 0},
                 {Way::Double, 2, 0},  {Way::Triple, 3, 20},     {Way::DoubleWhileOpening, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.way));
        const double gold = Gold();
        const int crystals = gd.persistentData.inventoryData.playerCrystal;
        opener->ShowWelcomeScreen();
        if (c.way == Way::DoubleWhileOpening) {
            // Stops as soon as the screen is visible, without waiting for it to be fully open, so
            // the collect below falls into the opening.
            ASSERT_TRUE(rt.RunUntil(10, Dt, [&] { return Shown(Welcome()); }));
            Welcome().OnClaimDoubleButtonClicked();
            // The double amount is paid at once. Closing with the button afterwards must not add
            // the single amount, so the check after the switch still expects 2000.
            EXPECT_DOUBLE_EQ(Gold() - gold, 2000.0);
            Frames(3);
            EXPECT_TRUE(Shown(Welcome())) << "a collect during the opening leaves the screen open";
            WaitOpen(Welcome());
            Press(Child(Panel(), "CloseButton"));
        } else {
            WaitOpen(Welcome());
            switch (c.way) {
            case Way::Collect: Press(Child(Panel(), "CollectButton")); break;
            case Way::CloseButton: Press(Child(Panel(), "CloseButton")); break;
            case Way::BackKey: Escape(); break;
            case Way::Double: Press(Child(Panel(), "Buttons/DoubleOffer/DoubleButton")); break;
            case Way::Triple: Press(Child(Panel(), "Buttons/CrystalButton")); break;
            default: break;
            }
        }
        WaitAllClosed();
        Frames(3);
        EXPECT_DOUBLE_EQ(Gold() - gold, 1000.0 * c.factor);
        EXPECT_EQ(crystals - gd.persistentData.inventoryData.playerCrystal, c.crystalsSpent);
    }
    // Double and DoubleWhileOpening record one event each; the triple collect paid with crystals
    // records none.
    EXPECT_EQ(std::count(outside.begin(), outside.end(), "event offlineEarningsVipRewarded"), 2);
}

} // namespace
} // namespace orrivex::screens::test
