/*
 * Checks how the weapon store offers each level for gold, crystals or an advertisement, and how
 * the new merge screen plays and closes. StoreCostTypeFor is tested alone first; the store tests
 * then set the best merge level, open the store by its button and read the same pattern from the
 * rows. Purchases end in the fake shop's call list, so they are compared as text. The merge tests
 * open the screen through the opener and run several cases in one scene, so each case must leave
 * no screen open for the next.
 */
#include "ProgressScreensFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"

#include "core/util/NumericalFormatter.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localize.h"
#include "screens/base/ErrorTextController.h"
#include "screens/progress/NewMergeScreenController.h"
#include "screens/progress/WeaponStoreButtonController.h"
#include "screens/progress/WeaponStoreItemController.h"
#include "screens/progress/WeaponStoreScreenController.h"

#include <gtest/gtest.h>

namespace orrivex::screens::test {

using core::NumericalFormatter;
namespace {

using namespace engine;
using screens::StoreCostType;
using screens::WeaponStoreItemController;

// One letter per way to buy lets a whole store be compared as one string; T is an ad offer that
// has turned to gold.
char Letter(StoreCostType t) {
    switch (t) {
    case StoreCostType::Gold: return 'G';
    case StoreCostType::Crystal: return 'C';
    case StoreCostType::Ad: return 'A';
    case StoreCostType::Locked: return 'L';
    case StoreCostType::AdTurnedGold: return 'T';
    }
    return '?';
}

// With best level M, level M-3 is the ad offer, M-2 and M-1 cost crystals, levels from M up are
// locked and those below M-3 cost gold. For M = 6 that gives GG, A at 3, CC at 4 and 5, then LLL.
// Level 1 costs gold in each case, even at M = 4 where it would be the ad offer.
TEST(StoreCostTypeTest, FollowsTheRunsBestMergeLevelForLevelsOneToEight) {
    struct Case {
        int maxMergeLevel;
        bool coolingDown;
        const char* levels; // levels 1..8
    } cases[] = {
        {0, false, "GLLLLLLL"}, {2, false, "GLLLLLLL"}, {3, false, "GCLLLLLL"}, {4, false, "GCCLLLLL"},
        {5, false, "GACCLLLL"}, {6, false, "GGACCLLL"}, {6, true, "GGTCCLLL"},  {8, false, "GGGGACCL"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (int level = 1; level <= 8; ++level)
            got += Letter(screens::StoreCostTypeFor(level, c.maxMergeLevel, c.coolingDown));
        EXPECT_EQ(got, c.levels) << "M = " << c.maxMergeLevel << (c.coolingDown ? " cooling down" : "");
    }
}

class WeaponStoreTest : public ProgressScreensTest {
protected:
    WeaponStoreTest() {
        // The period counts in minutes. The stored time is the moment the ad offer is ready again,
        // so a minute in the past makes it available from the start.
        gd.staticData.miscData.buyWeaponWithAdPeriod = 30;
        gd.persistentData.timestampData.buyWeaponWithAdTime = Now().AddMinutes(-1);
    }

    screens::WeaponStoreScreenController& Store() { return ScreenOf<screens::WeaponStoreScreenController>(); }
    std::vector<WeaponStoreItemController*> Rows() {
        return Store().Container->GetComponentsInChildren<WeaponStoreItemController>(true);
    }
    void OpenStore() {
        Press(*ui.WeaponStoreButton.Get());
        WaitOpen(Store());
    }
    std::string CostTypes() {
        std::string s;
        for (auto* row : Rows()) s += Letter(row->costType);
        return s;
    }
    // What the error texts show or are about to show.
    std::vector<std::string> ErrorTexts() {
        std::vector<std::string> texts;
        auto* errors = ui.errors.Get();
        // A message may still be queued or already be a label, so both places are read and the
        // result does not depend on the frame.
        for (const std::string& t : errors->container->textQueue) texts.push_back(t);
        for (Transform* child : errors->transform().children())
            if (auto* label = child->gameObject().GetComponent<ui::Label>()) texts.push_back(label->text);
        return texts;
    }
};

TEST_F(WeaponStoreTest, OpeningTheStoreShowsEachLevelsWayToBuy) {
    gd.persistentData.playerData.maxMergeLevel = 6;
    OpenStore();
    ASSERT_EQ(Rows().size(), gd.staticData.weapons.size());
    // The tutorial's target must be the first row itself, not a copy or a wrapper.
    EXPECT_EQ(Store().FirstItemForTutorial.Get(), &Rows()[0]->gameObject());
    EXPECT_EQ(CostTypes(), "GGACCLLL");
    EXPECT_EQ(ShownAdOffers(), 1) << "the free ballista";
    for (auto* row : Rows()) {
        const StoreCostType t = row->costType;
        SCOPED_TRACE(row->data->level);
        // An ad offer turned to gold shares the gold button's container, so for each type exactly
        // one of the four parts below is active.
        const bool gold = t == StoreCostType::Gold || t == StoreCostType::AdTurnedGold;
        EXPECT_EQ(row->PurchaseButtonContainer->activeSelf(), gold);
        EXPECT_EQ(row->CrystalButtonContainer->activeSelf(), t == StoreCostType::Crystal);
        EXPECT_EQ(row->FreeOfferContainer->activeSelf(), t == StoreCostType::Ad);
        EXPECT_EQ(row->LockedMark->activeSelf(), t == StoreCostType::Locked);
        EXPECT_EQ(row->WeaponVisual->material != nullptr, t == StoreCostType::Locked);
        // The gold price is filled in on each row, including those that hide the gold button.
        EXPECT_EQ(row->CostText->text, NumericalFormatter::Format(gd.GetWeaponInstanceCost(row->data->typeId)));
    }
    // The crystal rows show their crystal price (5 x type + 5).
    EXPECT_EQ(Rows()[3]->CrystalButtonContainer->GetComponentInChildren<ui::Label>(true)->text, "20");

    // A merge record raised while the store is closed reaches the rows at the next opening.
    Press(Child(Store().gameObject(), "Panel/CloseButton"));
    WaitAllClosed();
    gd.persistentData.playerData.maxMergeLevel = 8;
    OpenStore();
    // Raising the best level from 6 to 8 moves the pattern up by two: levels 3 and 4 become gold
    // and the ad offer moves to level 5.
    EXPECT_EQ(CostTypes(), "GGGGACCL");
}

TEST_F(WeaponStoreTest, TheGoldButtonFollowsThePlayersGoldAndBuysThroughTheLevelGenerator) {
    gd.persistentData.playerData.maxMergeLevel = 6;
    gd.persistentData.playerData.playerGold = 0;
    OpenStore();
    // Rows are indexed by type id, one less than the level: row 1 is level 2, bought with gold at
    // M = 6, and row 4 is level 5, bought with crystals.
    WeaponStoreItemController& row = *Rows()[1];
    const double price = gd.GetWeaponInstanceCost(1);
    EXPECT_FALSE(row.PurchaseButton->interactable());
    // The press still goes through the pointer, so this shows that a button that is not
    // interactable ignores it.
    Press(*row.PurchaseButton.Get());
    EXPECT_TRUE(shopCalls.empty());

    // The player now has exactly the price, which must be enough. No frame runs before the next
    // check, so the button has to react to the gold change itself.
    gd.UpdateGold(price);
    EXPECT_TRUE(row.PurchaseButton->interactable());
    Press(*row.PurchaseButton.Get());
    Press(*Child(Rows()[4]->gameObject(), "CrystalButtonContainer/CrystalButton").GetComponent<screens::GameButton>());
    EXPECT_EQ(shopCalls, (std::vector<std::string>{"gold 1 storeScreen", "crystal 4"}));
}

TEST_F(WeaponStoreTest, TheFreeBallistaNeedsARoomThenWaitsForItsCooldownAsTheBadgeDoes) {
    gd.persistentData.playerData.maxMergeLevel = 6;
    GameObject& badge = Child(ui.WeaponStoreButton->gameObject(), "FreeBg");
    Frame();
    EXPECT_TRUE(badge.activeSelf());
    OpenStore();
    // Row 2 is level 3, the ad offer for M = 6.
    WeaponStoreItemController& row = *Rows()[2];
    GameObject& claim = Child(row.gameObject(), "FreeOfferContainer/ClaimButton");
    // Kept to show that a refused claim does not start the cooldown.
    const auto cooldownBefore = gd.persistentData.timestampData.buyWeaponWithAdTime;

    // A slot of -1 means the board is full; the claim must then end in an error text and leave the
    // offer as it was.
    shop->freeSlot = -1;
    Press(claim);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"ErrorNoSpace"});
    EXPECT_EQ(row.costType, StoreCostType::Ad);
    EXPECT_EQ(gd.persistentData.timestampData.buyWeaponWithAdTime, cooldownBefore);
    EXPECT_TRUE(shopCalls.empty());

    shop->freeSlot = 2;
    // Taken before the press, whose frames may move the clock; the 0.1 minute tolerance below
    // covers that.
    const DateTime pressedAt = Now();
    Press(claim);
    EXPECT_EQ(shopCalls, std::vector<std::string>{"ad 2"});
    EXPECT_EQ(std::count(outside.begin(), outside.end(), "event freeWeaponVipRewarded"), 1);
    EXPECT_EQ(row.costType, StoreCostType::AdTurnedGold);
    EXPECT_TRUE(row.PurchaseButtonContainer->activeSelf());
    const TimeSpan cooldown = gd.persistentData.timestampData.buyWeaponWithAdTime.ToLocalTime() - pressedAt;
    EXPECT_NEAR(cooldown.TotalMinutes(), 30.0, 0.1);
    Frame();
    EXPECT_FALSE(badge.activeSelf());

    // The cooldown lasts across an opening of the store.
    Press(Child(Store().gameObject(), "Panel/CloseButton"));
    WaitAllClosed();
    OpenStore();
    // The row reference from before the closing is used again, so the test relies on the store
    // keeping its rows between openings.
    EXPECT_EQ(row.costType, StoreCostType::AdTurnedGold);

    // At 31 minutes the 30 minute cooldown is over, and the open store must notice within one
    // frame, without being reopened.
    services.clock().Set(pressedAt.AddMinutes(31));
    Frame();
    EXPECT_EQ(row.costType, StoreCostType::Ad);
    EXPECT_TRUE(row.FreeOfferContainer->activeSelf());
    EXPECT_TRUE(badge.activeSelf());

    // Without a rewarded video the offer turns to gold, and the badge goes.
    shop->adAvailable = false;
    // The cooldown has already ended here, so only the missing video can turn the offer to gold.
    Frame();
    EXPECT_EQ(row.costType, StoreCostType::AdTurnedGold);
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(WeaponStoreTest, OpeningTheStoreAtTheTutorialsStoreStepMovesItOnToBuying) {
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::StoreButton;
    opener->OnWeaponStoreButtonClicked();
    // The step changes a short while after the opening, not with it: three frames are too early, a
    // further 0.12 s is enough.
    Frames(3);
    EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, core::data::TutorialState::StoreButton);
    RunSeconds(0.12f);
    EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, core::data::TutorialState::PurchaseFromStore);
    EXPECT_EQ(hookCalls, std::vector<std::string>{"set tutorial"});
}

class NewMergeTest : public ProgressScreensTest {
protected:
    screens::NewMergeScreenController& Merge() { return ScreenOf<screens::NewMergeScreenController>(); }
    // The record is set before the screen is shown because it decides the models: level 4 is type
    // 3, made from two of type 2.
    void OpenAt(int maxMergeLevel) {
        gd.persistentData.playerData.maxMergeLevel = maxMergeLevel;
        opener->ShowNewMergeScreen();
        WaitOpen(Merge());
    }
};

TEST_F(NewMergeTest, TwoModelsMergeIntoTheNewLevelWhoseDpsDoublesUnderASpeedBoost) {
    // The second pass reuses the same screen, so it also shows that nothing is left over from the
    // first.
    for (float boost : {0.0f, 60.0f}) {
        SCOPED_TRACE(boost);
        gd.persistentData.playerData.speedBoostDuration = boost;
        OpenAt(4);
        // Two models of the level below, then one of the new level.
        EXPECT_EQ(Merge().Weapon1->name, "WeaponVisual2");
        EXPECT_EQ(Merge().Weapon2->transform().localPosition(), screens::NewMergeScreenController::ModelPosition);
        EXPECT_FALSE(Shown(Merge().DpsText->gameObject()));
        // By this time the two old models have given way to the new one, and the name and power
        // are up.
        RunSeconds(0.8f);
        ASSERT_TRUE(Merge().NewWeapon.Get());
        EXPECT_EQ(Merge().NewWeapon->name, "WeaponVisual3");
        EXPECT_FALSE(Merge().Weapon1.Get());
        EXPECT_EQ(Merge().NameText->text, "Ballista 4");
        // Dividing by 0.5 doubles the figure while a boost is running.
        const double dps = gd.GetWeaponDamage(3) / (boost > 0 ? 0.5 : 1.0);
        // The store's power figure (not the damage per second of the main screen), boost named.
        const auto* power = Merge().DpsText->gameObject().GetComponent<engine::Localize>();
        ASSERT_TRUE(power);
        EXPECT_EQ(power->Term(), boost > 0 ? "NewMergePowerBoosted" : "NewMergePower");
        EXPECT_EQ(power->parameters, (engine::TermParameters{{"Num", NumericalFormatter::Format(dps)}}));
        EXPECT_TRUE(Shown(*Merge().NameBg.Get()));
        Press(Child(Merge().gameObject(), "Panel/ContinueButton"));
        WaitAllClosed();
        // The model must go with the screen, or the next opening would start with an old one.
        EXPECT_FALSE(Merge().NewWeapon.Get());
    }
}

// A rating is asked for only at levels 8 and 13, when the game is not yet rated and the tutorial
// is finished. At level 8 during MergeWeapons2 the tutorial goes on instead and no rating is asked
// for.
TEST_F(NewMergeTest, ClosingHandsOverToTheTutorialOrAsksForARatingAtLevelsEightAndThirteen) {
    struct Case {
        int maxMergeLevel;
        bool rated;
        core::data::TutorialState state;
        bool rateAsked;
        bool tutorialAdvanced;
    } cases[] = {
        {8, false, core::data::TutorialState::Finished, true, false},
        {13, false, core::data::TutorialState::Finished, true, false},
        {8, true, core::data::TutorialState::Finished, false, false},
        {7, false, core::data::TutorialState::Finished, false, false},
        {8, false, core::data::TutorialState::MergeWeapons2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxMergeLevel);
        gd.persistentData.persistentPlayerData.gameRated = c.rated;
        gd.persistentData.persistentPlayerData.tutorialState = c.state;
        // The cases share one session, so the request and the recorded hook calls of the previous
        // case are cleared first.
        gd.sessionData.showRateScreen = false;
        hookCalls.clear();
        int ratePrompts = 0;
        manager->hooks.queueRateScreen = [&] { ++ratePrompts; };
        OpenAt(c.maxMergeLevel);
        Escape();
        // The screen manager picks the request up within a second and asks after its wait.
        RunSeconds(1.0f + screens::ScreenManager::RateScreenDelay + 0.5f);
        EXPECT_EQ(ratePrompts, c.rateAsked ? 1 : 0);
        EXPECT_EQ(!hookCalls.empty(), c.tutorialAdvanced);
        if (c.tutorialAdvanced) {
            // No closing animation: the tutorial takes over the screen (here a stand-in that does not).
            Frames(30);
            EXPECT_TRUE(Shown(Merge()));
            // No closing animation will end here, so the screen is taken down directly.
            manager->HideAllScreens();
        } else {
            WaitAllClosed();
        }
    }
}

} // namespace
} // namespace orrivex::screens::test
