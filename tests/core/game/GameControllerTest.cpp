/*
 * Drives a GameController in an engine scene with a fake level generator, a fake enemy and real
 * buttons, and checks the buy and trash buttons, tutorial resumption, prestige and pausing. The
 * fixture's constructor builds the fakes and buttons first; Controller() then stores the tutorial
 * state, adds the component, connects buttons and hooks and runs one frame. Tests change the game
 * data in gd, which the controller and the economy rules share, call one method, and read the
 * outcome from the buttons, the hook counters or the saved game.
 */
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/game/GameController.h"

#include "core/data/PersistentData.h"
#include "core/rules/RulesFixture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace orrivex::core::test {
namespace {

using data::TutorialState;

// Answers the slot search with whatever a test puts in freeSlot, where -1 means that no slot is
// free, and counts castle builds.
struct FakeLevelGenerator : engine::Component, LevelGeneratorPort {
    int freeSlot = 100;
    int castleBuilds = 0;
    int FindEmptyMergeSlot() override { return freeSlot; }
    void InitCastle() override { ++castleBuilds; }
};

struct FakeEnemy : engine::Component, EnemyPort {
    int resets = 0;
    // One counter tells both kinds of reset apart: a full reset adds 1 and one that keeps the wave
    // adds 100. A total of 1 therefore proves a single full reset, while 101 would be one of each.
    void ResetEnemy(bool keepWave) override { resets += keepWave ? 100 : 1; }
};

class GameControllerTest : public RulesTest {
protected:
    GameControllerTest() {
        generator = &host.AddComponent<FakeLevelGenerator>();
        engine::GameObject& enemyObject = rt.scene.CreateObject("Enemy");
        enemyObject.tag = "Enemy";
        enemy = &enemyObject.AddComponent<FakeEnemy>();
        engine::GameObject& buttonObject = engine::ui::RectTransform::Create(rt.scene, "BuyWeaponButton").gameObject();
        buy = &buttonObject.AddComponent<engine::ui::Button>();
        engine::GameObject& trashObject = engine::ui::RectTransform::Create(rt.scene, "TrashButton").gameObject();
        trash = &trashObject.AddComponent<engine::ui::Button>();
    }

    // The order matters: the tutorial state is stored before the component is added, and buttons
    // and hooks are set before the first frame, so the controller's first frame already finds
    // them. Each call adds another controller to the same host, so a test that calls it repeatedly
    // must destroy the previous one.
    GameController& Controller(TutorialState state = TutorialState::Finished) {
        gd.persistentData.persistentPlayerData.tutorialState = state;
        GameController& c = host.AddComponent<GameController>();
        c.BuyWeaponButton = buy;
        c.DeleteWeaponButton = trash;
        c.hooks.showTutorialScreen = [this] { ++tutorialOpened; };
        c.hooks.showPrestigeDoneScreen = [this] { ++prestigeDoneShown; };
        c.hooks.logEvent = [this](const std::string& name, const AnalyticsParameters&) {
            outside.push_back("event " + name);
        };
        Frames(1);
        return c;
    }

    FakeLevelGenerator* generator = nullptr;
    FakeEnemy* enemy = nullptr;
    engine::ui::Button* buy = nullptr;
    engine::ui::Button* trash = nullptr;
    int tutorialOpened = 0;
    int prestigeDoneShown = 0;
};

TEST_F(GameControllerTest, TheBuyButtonNeedsMoreGoldThanThePriceAndAFreeSlot) {
    GameController& c = Controller();
    // The price is taken from the economy, so the cases sit exactly around the threshold even if
    // the price table changes.
    const double cost = economy.GetWeaponInstanceCost(c.OfferedWeaponType());
    struct Case {
        double gold;
        int freeSlot;
        bool interactable;
    };
    // Gold equal to the price is not enough, one more is. Ten times the price does not help when
    // the slot search returns -1.
    for (const Case& k :
         {Case{cost, 100, false}, Case{cost + 1, 100, true}, Case{cost * 10, -1, false}, Case{cost - 1, 100, false}}) {
        gd.persistentData.playerData.playerGold = k.gold;
        generator->freeSlot = k.freeSlot;
        c.UpdateSpawnButton();
        EXPECT_EQ(buy->interactable(), k.interactable) << "gold " << k.gold << " slot " << k.freeSlot;
    }
    EXPECT_EQ(gd.sessionData.currentWeaponCost, cost);
}

TEST_F(GameControllerTest, TheOfferedBallistaIsFiveLevelsBelowTheMergeRecord) {
    GameController& c = Controller();
    // The offer is the record minus five, never below type 0: 5 gives 0, 6 gives 1 and 8 gives 3.
    for (auto [mergeLevel, offered] : std::vector<std::pair<int, int>>{{1, 0}, {5, 0}, {6, 1}, {8, 3}}) {
        gd.persistentData.playerData.maxMergeLevel = mergeLevel;
        EXPECT_EQ(c.OfferedWeaponType(), offered) << mergeLevel;
    }
    // Price group 1 switches to the best damage per gold. The record is still 8 from the loop,
    // where the default would be 3 while the weighing of types 4 to 0 favours the cheap type 0, so
    // the two rules cannot be mistaken for each other.
    c.hooks.optimalPriceGroup = [] { return 1; };
    EXPECT_EQ(c.OfferedWeaponType(), economy.GetOptimalWeaponForPurchase());
}

TEST_F(GameControllerTest, TheTrashButtonTakesTheBuyButtonsPlaceWhileDraggingAfterTheTutorial) {
    GameController& c = Controller(TutorialState::Finished);
    gd.sessionData.isWeaponDragging = true;
    c.UpdateSpawnButton();
    EXPECT_FALSE(buy->gameObject().activeSelf());
    EXPECT_TRUE(trash->gameObject().activeSelf());
    // The dragging flag stays set, so the tutorial state alone brings the buy button back.
    gd.persistentData.persistentPlayerData.tutorialState = TutorialState::PurchaseWeapon1;
    c.UpdateSpawnButton();
    EXPECT_TRUE(buy->gameObject().activeSelf());
    EXPECT_FALSE(trash->gameObject().activeSelf());
}

TEST_F(GameControllerTest, AnInterruptedTutorialResumesAtAStableStep) {
    struct Case {
        TutorialState saved;
        int maxMergeLevel;
        TutorialState resumed;
        bool opened;
    };
    // MergeWeapons2 is listed twice because the merge record decides it: at 1 the merge is still
    // to be done and the step stays, at 2 it has happened and the tutorial goes on to Placement1.
    // Two rows expect no tutorial screen: the finished tutorial, and TapExplanation, which resumes
    // as MainTutorialFinished.
    const Case cases[] = {
        {TutorialState::TapExplanation, 1, TutorialState::MainTutorialFinished, false},
        {TutorialState::MergeWeapons2, 1, TutorialState::MergeWeapons2, true},
        {TutorialState::MergeWeapons2, 2, TutorialState::Placement1, true},
        {TutorialState::Placement2, 2, TutorialState::Placement1, true},
        {TutorialState::CrateSpawn, 2, TutorialState::StoreButton, true},
        {TutorialState::PurchaseFromStore, 2, TutorialState::TapExplanation, true},
        {TutorialState::Finished, 2, TutorialState::Finished, false},
        {TutorialState::Welcome1, 0, TutorialState::Welcome1, true},
    };
    for (const Case& k : cases) {
        // Cleared before Controller(), because that call already runs a frame in which the screen
        // could open.
        tutorialOpened = 0;
        gd.persistentData.playerData.maxMergeLevel = k.maxMergeLevel;
        GameController& c = Controller(k.saved);
        Frames(40);
        EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, k.resumed) << int(k.saved);
        EXPECT_EQ(tutorialOpened, k.opened ? 1 : 0) << int(k.saved);
        // A controller left on the host would go on using the same game data and the same
        // tutorialOpened counter, and so disturb the next case.
        rt.scene.Destroy(c);
        Frames(1);
    }
}

TEST_F(GameControllerTest, APrestigeStartsANewRunAndKeepsTheCrystals) {
    GameController& c = Controller();
    PlaceWeapon(3, 200);
    gd.persistentData.playerData.playerGold = 1e9;
    gd.persistentData.inventoryData.playerCrystal = 77;
    gd.persistentData.playerData.playerLevel = 9;
    c.Prestige();
    const auto& data = gd.persistentData;
    EXPECT_EQ(data.persistentPlayerData.prestigeCount, 1);
    EXPECT_EQ(data.playerData.playerGold, data::v2::PersistentData::ResetPlayerData().playerGold);
    // The first prestige uses entry 0 of the table, raised to the power of one.
    EXPECT_FLOAT_EQ(data.playerData.weaponsDamageMultiplier,
                    gd.staticData.playerData.weaponsDamageMultiplierPerPrestige.at(0));
    EXPECT_EQ(data.inventoryData.playerCrystal, 77);
    EXPECT_TRUE(data.WeaponList.empty());
    EXPECT_EQ(data.playerData.castleHealth, gd.staticData.playerData.baseCastleHealth);
    EXPECT_EQ(generator->castleBuilds, 1);
    // Exactly 1 means one reset without keeping the wave.
    EXPECT_EQ(enemy->resets, 1);
    // Prestige() has to save by itself, as the test never calls Save().
    ASSERT_TRUE(SavedGame());
    EXPECT_EQ(SavedGame()->persistentPlayerData.prestigeCount, 1);
    // The screen is delayed: it must not appear during the call, only within the 61 frames that
    // follow.
    EXPECT_EQ(prestigeDoneShown, 0);
    Frames(61);
    EXPECT_EQ(prestigeDoneShown, 1);
    EXPECT_NE(std::find(outside.begin(), outside.end(), "event prestige"), outside.end());
}

TEST_F(GameControllerTest, PausingTwiceAddsOnlyTheTimeBetweenThePauses) {
    GameController& c = Controller();
    SetNow(2027, 1, 5, 10, 0);
    c.OnApplicationPause(true);
    // Read after the first pause, which has already added its own stretch of time, so the
    // difference below is the one minute up to the second pause.
    const float lifetime = gd.persistentData.analyticsData.lifetimeActiveDuration;
    SetNow(2027, 1, 5, 10, 1);
    c.OnApplicationPause(true);
    EXPECT_FLOAT_EQ(gd.persistentData.analyticsData.lifetimeActiveDuration - lifetime, 60.0f);
    ASSERT_TRUE(SavedGame());
    // The stamp has moved to the second pause, so a further pause would count from there and not
    // add the same minute again.
    EXPECT_EQ(SavedGame()->playerData.lastActiveTime, util::JsonDateTime(Now()));
}

// With the clock set back a day the counters went from 5000 to -81398.
TEST_F(GameControllerTest, AClockSetBackAddsNoPlayTimeAndTakesNoneAway) {
    GameController& c = Controller();
    SetNow(2027, 1, 5, 10, 0);
    auto& analytics = gd.persistentData.analyticsData;
    analytics.lifetimeActiveDuration = 5000;
    analytics.currentPrestigeActiveDuration = 700;
    // The last activity now lies 86400 seconds ahead, more than either counter holds, so adding
    // the negative difference would push both below zero.
    gd.persistentData.playerData.lastActiveTime = Now().AddDays(1);
    c.OnApplicationPause(true);
    EXPECT_EQ(analytics.lifetimeActiveDuration, 5000);
    EXPECT_EQ(analytics.currentPrestigeActiveDuration, 700);
    // The stamp still follows the clock back; otherwise play time would go uncounted until the
    // clock had caught up with the old stamp.
    EXPECT_EQ(gd.persistentData.playerData.lastActiveTime, util::JsonDateTime(Now()));
}

// A release whose version text could not be read counts as 0; storing that made the next release run
// the upgrade tasks again and credit the retroactive achievements twice.
TEST_F(GameControllerTest, APauseRecordsTheRunningVersionButNeverAnUnreadableOne) {
    GameController& c = Controller();
    struct Case {
        int running;
        int saved;
    };
    // A running version of 0 must leave the stored 1023003 alone, while 1024000 replaces it.
    for (const Case k : {Case{0, 1023003}, Case{1024000, 1024000}}) {
        // Restored in each round, so that every case starts from the same recorded version.
        gd.persistentData.persistentPlayerData.lastOpenedVersion = 1023003;
        gd.sessionData.currentVersionNumber = k.running;
        c.OnApplicationPause(true);
        ASSERT_TRUE(SavedGame());
        EXPECT_EQ(SavedGame()->persistentPlayerData.lastOpenedVersion, k.saved) << k.running;
    }
}

} // namespace
} // namespace orrivex::core::test
