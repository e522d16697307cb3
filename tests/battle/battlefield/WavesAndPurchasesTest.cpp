// The battlefield over time: purchases onto free slots, a whole wave with its boss, a boss fight lost
// to a restart, bolts after a death, a lost castle, crates dropped by level and for the time away, and
// the built-in player over half an hour of play.
#include "battle/battlefield/BattlefieldFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"

#include "battle/autoplay/BattleAutoplayer.h"
#include "battle/crates/CrateController.h"
#include "battle/projectiles/ProjectileController.h"
#include "battle/slots/SlotController.h"
#include "battle/weapons/WeaponController.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Physics.h"
#include "engine/SplineFollower.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/ErrorTextController.h"
#include "screens/base/ScrollingTextContainer.h"

#include <cmath>
#include <limits>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace orrivex::battle::test {

using core::GameDataController;

using namespace engine;
using core::data::v2::WeaponInstance;

namespace {

int CountCrates(const GameDataController& gd) {
    int n = 0;
    for (const auto& w : gd.persistentData.WeaponList)
        if (w && !w->isCrateOpened) ++n;
    return n;
}

std::vector<int> UnlockedMergeSlots(const GameDataController& gd) {
    std::vector<int> ids;
    for (const auto& s : gd.staticData.mergeSlots)
        if (s.level <= gd.persistentData.playerData.playerLevel) ids.push_back(s.instanceId);
    return ids;
}

} // namespace

TEST_F(BattlefieldTest, TheBuyButtonPlacesABallistaOnAFreeSlotAndReportsWhenThereIsNone) {
    Build([](GameDataController& gd) { gd.persistentData.playerData.playerGold = 1e7; });
    // The button asks every frame whether a slot is free; asking draws nothing from the game's stream.
    const Random before = *Random::Instance;
    controller->UpdateSpawnButton();
    EXPECT_TRUE(levels->HasEmptyMergeSlot());
    EXPECT_EQ(Random::Instance->NextUInt(), Random(before).NextUInt());
    const Vec2 buy = ScreenOfUi("Canvas/MainScreen/BuyWeaponButton");
    const double price = gd().GetWeaponInstanceCost(controller->OfferedWeaponType());
    Tap(buy);
    Frames(2);
    ASSERT_EQ(gd().persistentData.WeaponList.size(), 1u);
    const auto bought = gd().persistentData.WeaponList.front();
    EXPECT_LT(bought->slotId, 200);
    EXPECT_TRUE(levels->IsMergeSlotAvailable(bought->slotId));
    EXPECT_NE(bought->model.Get(), nullptr);
    EXPECT_DOUBLE_EQ(gd().persistentData.playerData.playerGold, 1e7 - price);
    EXPECT_EQ(EventCount("weaponPurchased source=mainScreen purchaseMethod=gold weaponLevel=1"), 1);

    // Every unlocked merge slot taken (a locked one stays empty): nothing placed, nothing charged.
    for (int id : UnlockedMergeSlots(gd()))
        if (!WeaponAt(id)) levels->SpawnWeaponAt(id, 0, true, false);
    const size_t count = gd().persistentData.WeaponList.size();
    const double gold = gd().persistentData.playerData.playerGold;
    auto* errors = screens::ErrorTextController::Instance;
    ASSERT_NE(errors, nullptr);
    ASSERT_NE(errors->container.Get(), nullptr);
    levels->SpawnWeaponWithGold(0, "mainScreen");
    // Without translations loaded the term itself is the text.
    ASSERT_FALSE(errors->container->textQueue.empty());
    EXPECT_EQ(errors->container->textQueue.back(), "ErrorNoSpace");
    Frames(1);
    EXPECT_EQ(gd().persistentData.WeaponList.size(), count);
    EXPECT_EQ(gd().persistentData.playerData.playerGold, gold);
    EXPECT_EQ(levels->FindEmptyMergeSlot(), -1);
    EXPECT_FALSE(levels->HasEmptyMergeSlot());
    controller->UpdateSpawnButton();
    EXPECT_FALSE(controller->BuyWeaponButton->interactable());
}

// Each way of buying charges its own currency; gold and crystal purchases make the next ballista of
// the type dearer, the store's free ballista does not. Without a free slot none of them charges.
TEST_F(BattlefieldTest, EachWayOfBuyingChargesItsCurrencyAndOnlyPaidOnesRaiseThePrice) {
    struct Case {
        const char* way;
        std::function<void(LevelGenerator&)> buy;
        double gold;
        int crystals;
        int counted;
        const char* event;
    };
    constexpr int Type = 3;
    const std::vector<Case> cases{
        {"gold", [](LevelGenerator& l) { l.SpawnWeaponWithGold(Type, "storeScreen"); }, -1.0, 0, 1,
         "weaponPurchased source=storeScreen purchaseMethod=gold weaponLevel=4"},
        {"crystal", [](LevelGenerator& l) { l.SpawnWeaponWithCrystal(Type); }, 0.0, 5 * Type + 5, 1,
         "weaponPurchased purchaseMethod=crystal weaponLevel=4"},
        {"ad", [](LevelGenerator& l) { l.SpawnWeaponWithAd(Type); }, 0.0, 0, 0,
         "weaponPurchased purchaseMethod=ad weaponLevel=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        rt.scene.Clear();
        events.clear();
        Build([](GameDataController& gd) {
            gd.persistentData.WeaponList.clear();
            gd.persistentData.playerData.playerGold = 1e9;
            gd.persistentData.inventoryData.playerCrystal = 100;
            for (const auto& entry : gd.persistentData.WeaponStoreList) entry->boughtCount = 0;
        });
        const double price = gd().GetWeaponInstanceCost(Type);
        const double charge = c.gold < 0.0 ? price : c.gold;
        c.buy(*levels);
        Frames(2);
        ASSERT_EQ(gd().persistentData.WeaponList.size(), 1u);
        EXPECT_EQ(gd().persistentData.WeaponList.front()->typeId, Type);
        EXPECT_DOUBLE_EQ(gd().persistentData.playerData.playerGold, 1e9 - charge);
        EXPECT_EQ(gd().persistentData.inventoryData.playerCrystal, 100 - c.crystals);
        EXPECT_EQ(gd().GetWeaponStoreInstanceByTypeId(Type)->boughtCount, c.counted);
        EXPECT_NEAR(gd().GetWeaponInstanceCost(Type) / price,
                    std::pow(double(gd().staticData.miscData.weaponCostModifier), c.counted), 1e-6);
        EXPECT_EQ(EventCount(c.event), 1);

        // Every unlocked merge slot taken: nothing placed, nothing charged, nothing counted.
        for (int id : UnlockedMergeSlots(gd()))
            if (!WeaponAt(id)) levels->SpawnWeaponAt(id, 0, true, false);
        const size_t count = gd().persistentData.WeaponList.size();
        const double gold = gd().persistentData.playerData.playerGold;
        const int crystals = gd().persistentData.inventoryData.playerCrystal;
        c.buy(*levels);
        Frames(2);
        EXPECT_EQ(gd().persistentData.WeaponList.size(), count);
        EXPECT_EQ(gd().persistentData.playerData.playerGold, gold);
        EXPECT_EQ(gd().persistentData.inventoryData.playerCrystal, crystals);
        EXPECT_EQ(gd().GetWeaponStoreInstanceByTypeId(Type)->boughtCount, c.counted);
        EXPECT_EQ(EventCount(c.event), 1);
    }
}

// The tutorial's two purchases go to their own slots, unless a ballista already stands there (the back
// key, a purchase and a restart in the middle of the tutorial can leave one): never two on one slot.
TEST_F(BattlefieldTest, ATutorialPurchaseNeverLandsOnATakenSlot) {
    struct Case {
        core::data::TutorialState step;
        std::vector<int> taken;
    };
    const std::vector<Case> cases{
        {core::data::TutorialState::PurchaseWeapon1, {}},
        {core::data::TutorialState::PurchaseWeapon1, {100}},
        {core::data::TutorialState::PurchaseWeapon2, {101}},
        {core::data::TutorialState::PurchaseWeapon2, {100, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(int(c.step)) + ", " + std::to_string(c.taken.size()) + " taken");
        rt.scene.Clear();
        Build([&](GameDataController& gd) {
            gd.persistentData.WeaponList.clear();
            gd.persistentData.playerData.playerGold = 1e6;
            gd.persistentData.persistentPlayerData.tutorialState = c.step;
            for (int slot : c.taken) Put(gd, 0, slot);
        });
        Tap(ScreenOfUi("Canvas/MainScreen/BuyWeaponButton"));
        Frames(2);
        std::map<int, int> perSlot;
        for (const auto& w : gd().persistentData.WeaponList) ++perSlot[w->slotId];
        EXPECT_EQ(gd().persistentData.WeaponList.size(), c.taken.size() + 1) << "the purchase was placed";
        for (const auto& [slot, count] : perSlot) EXPECT_EQ(count, 1) << "slot " << slot;
        const int own = c.step == core::data::TutorialState::PurchaseWeapon1 ? 100 : 101;
        if (std::find(c.taken.begin(), c.taken.end(), own) == c.taken.end()) {
            EXPECT_EQ(perSlot.count(own), 1u) << "a free tutorial slot gets the purchase";
        }
    }
}

// The store step of the tutorial buys like any other purchase: with no free slot nothing is placed,
// so nothing is charged and nothing is logged as bought.
TEST_F(BattlefieldTest, AStoreTutorialPurchaseWithoutAFreeSlotChargesNothing) {
    Build([](GameDataController& gd) {
        gd.persistentData.playerData.playerGold = 1e6;
        gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::PurchaseFromStore;
        for (const auto& s : gd.staticData.mergeSlots)
            if (s.level <= gd.persistentData.playerData.playerLevel) Put(gd, 0, s.instanceId);
    });
    const size_t count = gd().persistentData.WeaponList.size();
    levels->SpawnWeaponWithGold(0, "storeScreen");
    Frames(1);
    EXPECT_EQ(gd().persistentData.WeaponList.size(), count);
    EXPECT_EQ(gd().persistentData.playerData.playerGold, 1e6);
    EXPECT_EQ(EventCount("weaponPurchased source=storeScreen purchaseMethod=gold weaponLevel=1"), 0);
    EXPECT_EQ(gd().persistentData.persistentPlayerData.tutorialState, core::data::TutorialState::PurchaseFromStore);
}

TEST_F(BattlefieldTest, AWaveIsPackCountEnemiesEndingInABossThatGivesExperience) {
    Build([](GameDataController& gd) {
        // Strong ballistas on both open platform slots make short work of wave 1.
        Put(gd, 20, 203);
        Put(gd, 20, 204);
    });
    const int pack = gd().staticData.enemyData.packCount;
    double expectedGold = gd().persistentData.playerData.playerGold;
    for (int sub = 1; sub <= pack; ++sub) expectedGold += gd().CalculateEnemyGold(1, sub, true);
    const int xpBefore = gd().persistentData.playerData.playerXp;
    std::vector<std::string> packTexts;
    bool bossSeen = false;
    ASSERT_TRUE(RunUntil(60 * 240, [&] {
        const std::string text = enemy->PackText();
        if (packTexts.empty() || packTexts.back() != text) packTexts.push_back(text);
        bossSeen = bossSeen || enemy->IsBoss();
        return gd().persistentData.enemyData.enemyLevel == 2;
    }));
    ASSERT_GE(packTexts.size(), size_t(pack));
    EXPECT_EQ(packTexts.front(), "1/" + std::to_string(pack));
    EXPECT_EQ(packTexts[size_t(pack - 1)], "BOSS");
    EXPECT_TRUE(bossSeen);
    EXPECT_EQ(gd().persistentData.enemyData.enemySubLevel, 1);
    EXPECT_EQ(EventCount("wavePassed"), 1);
    EXPECT_DOUBLE_EQ(gd().persistentData.playerData.playerGold, expectedGold);
    EXPECT_GT(gd().persistentData.playerData.playerXp + 1000 * (gd().persistentData.playerData.playerLevel - 1),
              xpBefore)
        << "the boss gave experience";
}

// An edited save at the last wave int can count: beating its boss used to overflow the wave number.
TEST_F(BattlefieldTest, BeatingTheBossOfTheLastWaveKeepsTheWaveNumber) {
    Build([](GameDataController& gd) {
        gd.persistentData.enemyData.enemyLevel = std::numeric_limits<int>::max();
        gd.persistentData.playerData.weaponsDamageMultiplier = std::numeric_limits<float>::max();
        Put(gd, 20, 203);
        Put(gd, 20, 204);
    });
    ASSERT_TRUE(RunUntil(60 * 240, [&] { return EventCount("wavePassed") == 1; }));
    EXPECT_EQ(gd().persistentData.enemyData.enemyLevel, std::numeric_limits<int>::max());
    EXPECT_EQ(gd().persistentData.persistentPlayerData.lifetimeMaxWave, std::numeric_limits<int>::max());
    EXPECT_TRUE(std::isfinite(gd().persistentData.playerData.playerGold));
}

// Bolts fly at the enemy from the first moment it is on the road: each enemy is hit within the flight
// time over the whole road plus a firing interval, and more ballista strength kills more of wave 1.
TEST_F(BattlefieldTest, BallistaBoltsReachTheEnemyFromTheStartOfTheRoadSoStrengthKillsMore) {
    struct Case {
        int typeId;
        int ballistas;
        int kills = 0;
        float slowestFirstHit = 0.0f;
    };
    std::vector<Case> cases{{0, 1}, {9, 1}, {9, 8}};
    for (Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.typeId + 1) + " x" + std::to_string(c.ballistas));
        rt.scene.Clear();
        Build([&](GameDataController& gd) {
            // Each case from wave 1 with only its own ballistas, every platform slot open.
            gd.persistentData.WeaponList.clear();
            gd.persistentData.enemyData.enemyLevel = 1;
            gd.persistentData.enemyData.enemySubLevel = 1;
            gd.persistentData.playerData.playerLevel = 11;
            for (int i = 0; i < c.ballistas; ++i) Put(gd, c.typeId, 200 + i);
        });
        float sinceSpawn = 0.0f;
        bool hit = false;
        double hp = gd().sessionData.curBossHp;
        bool dead = false;
        for (int f = 0; f < 60 * 60; ++f) {
            Frames(1);
            const double now = gd().sessionData.curBossHp;
            const bool deadNow = enemy->enemyState == EnemyState::Destroyed;
            if (now > hp || (dead && !deadNow)) {
                sinceSpawn = 0.0f; // the next enemy is on the road
                hit = false;
            }
            sinceSpawn += Dt;
            if (now < hp && !hit) {
                hit = true;
                c.slowestFirstHit = std::max(c.slowestFirstHit, sinceSpawn);
            }
            if (deadNow && !dead) ++c.kills;
            hp = now;
            dead = deadNow;
        }
        // The road is about 150 units long and a bolt flies 80 a second; a ballista waits at most a
        // second before its first shot and fires every half rate of fire.
        EXPECT_GT(c.kills, 0);
        EXPECT_LT(c.slowestFirstHit, 3.5f);
    }
    EXPECT_GT(cases[1].kills, cases[0].kills) << "a stronger ballista kills faster";
    EXPECT_GE(cases[2].kills, cases[1].kills);
}

TEST_F(BattlefieldTest, StartingDuringABossFightCountsItLostAndStartsTheWaveAgain) {
    Build([](GameDataController& gd) {
        gd.persistentData.enemyData.enemyLevel = 4;
        gd.persistentData.enemyData.enemySubLevel = gd.staticData.enemyData.packCount;
    });
    Frames(3);
    EXPECT_EQ(gd().persistentData.enemyData.enemyLevel, 4);
    EXPECT_EQ(gd().persistentData.enemyData.enemySubLevel, 1);
    EXPECT_EQ(EventCount("waveFailed"), 1);
    EXPECT_EQ(enemy->PackText(), "1/" + std::to_string(gd().staticData.enemyData.packCount));
}

TEST_F(BattlefieldTest, CallBossBringsAFullBossAndLeavingTheFightGoesBackToTheFirstEnemy) {
    Build();
    Frames(5);
    enemy->OnCallBossClicked();
    Frames(3);
    EXPECT_TRUE(enemy->IsBoss());
    EXPECT_DOUBLE_EQ(gd().sessionData.curBossHp, gd().CalculateBossHealth());
    enemy->OnLeaveFightClicked();
    Frames(3);
    EXPECT_EQ(gd().persistentData.enemyData.enemySubLevel, 1);
    EXPECT_EQ(EventCount("waveFailed"), 1);
}

TEST_F(BattlefieldTest, ABallistaBoltArrivingJustAfterADeathShowsItsNumberButSparesTheNextEnemy) {
    Build();
    Frames(5);
    GameObject& boltObject = rt.scene.CreateObject("Bolt");
    auto& bolt = boltObject.AddComponent<ProjectileController>();
    auto& box = boltObject.AddComponent<BoxCollider>();
    box.isTrigger = true;
    bolt.Damage = 1e12; // kills whatever it touches
    enemy->OnColliderContact(box);
    ASSERT_TRUE(RunUntil(600, [&] { return gd().persistentData.enemyData.enemySubLevel == 2; }));
    ASSERT_GT(enemy->immunityTimer, 0.0f);
    Frames(2);
    const double fresh = gd().sessionData.curBossHp;
    ASSERT_GT(fresh, 0.0);
    GameObject& late = rt.scene.CreateObject("LateBolt");
    auto& lateBolt = late.AddComponent<ProjectileController>();
    auto& lateBox = late.AddComponent<BoxCollider>();
    lateBox.isTrigger = true;
    lateBolt.Damage = 10.0;
    auto* stream =
        rt.scene.Find("Canvas/MainScreen/FloatingWeaponTextContainer")->GetComponent<screens::ScrollingTextContainer>();
    const size_t shown = stream->textQueue.size();
    enemy->OnColliderContact(lateBox);
    EXPECT_DOUBLE_EQ(gd().sessionData.curBossHp, fresh);
    EXPECT_EQ(stream->textQueue.size(), shown + 1) << "its damage number still shows";
    EXPECT_TRUE(late.IsPendingDestroy());
}

// A damage number starts over the enemy's body as it stands when the number appears: after the enemy
// has moved, the next number starts as far over as the body moved on the screen.
TEST_F(BattlefieldTest, DamageNumbersStartWhereTheEnemyStandsWhenTheyAppear) {
    Build();
    Frames(5);
    if (auto* walk = enemy->gameObject().GetComponentInChildren<SplineFollower>(true)) walk->follow = false;
    GameObject* streamObject = rt.scene.Find("Canvas/MainScreen/FloatingWeaponTextContainer");
    ASSERT_NE(streamObject, nullptr);
    const auto hitAndShow = [&](const char* name) -> Vec2 {
        GameObject& boltObject = rt.scene.CreateObject(name);
        boltObject.AddComponent<ProjectileController>().Damage = 1.0;
        auto& box = boltObject.AddComponent<BoxCollider>();
        box.isTrigger = true;
        const int before = streamObject->transform().childCount();
        enemy->OnColliderContact(box);
        EXPECT_TRUE(RunUntil(30, [&] { return streamObject->transform().childCount() > before; })) << name;
        Transform* shown = streamObject->transform().GetChild(streamObject->transform().childCount() - 1);
        auto* rect = shown ? shown->gameObject().GetComponent<ui::RectTransform>() : nullptr;
        return rect ? rect->anchoredPosition() : Vec2(0.0f);
    };
    const std::optional<Vec2> here = enemy->DamageTextPosition();
    ASSERT_TRUE(here.has_value());
    const Vec2 first = hitAndShow("FirstBolt");
    enemy->transform().SetPosition(enemy->transform().position() + Vec3(4, 0, 0));
    Frames(1);
    const std::optional<Vec2> there = enemy->DamageTextPosition();
    ASSERT_TRUE(there.has_value());
    ASSERT_GT(std::abs(there->x - here->x), 1.0f) << "the body moved on the screen";
    const Vec2 second = hitAndShow("SecondBolt");
    // Both numbers are read the same number of frames after they appeared, so their drift cancels.
    EXPECT_NEAR(second.x - first.x, there->x - here->x, 0.5f);
    EXPECT_NEAR(second.y - first.y, there->y - here->y, 0.5f);
}

// A bolt flies along its axis (a player's along its forward axis, a ballista's along its up axis); one
// turned in flight, launched again from the pool as the other kind or turned with the object that
// holds the bolts flies the new way from the next frame.
TEST_F(BattlefieldTest, ABoltFliesAlongItsAxisWhateverItIsTurnedTo) {
    Build();
    Frames(1);
    GameObject& holder = rt.scene.CreateObject("Bolts");
    GameObject& boltObject = rt.scene.CreateObject("Bolt");
    boltObject.transform().SetParent(&holder.transform());
    auto& bolt = boltObject.AddComponent<ProjectileController>();
    Transform& t = boltObject.transform();
    struct Case {
        const char* what;
        bool player;
        Vec3 euler;
        Vec3 holderEuler;
    };
    const Case cases[] = {
        {"a ballista's bolt", false, {0, 0, 0}, {0, 0, 0}},
        {"the same turned", false, {-60, 30, 0}, {0, 0, 0}},
        {"launched as a player's", true, {-60, 30, 0}, {0, 0, 0}},
        {"a player's turned", true, {0, 90, 0}, {0, 0, 0}},
        {"the holder turned", true, {0, 90, 0}, {0, 45, 20}},
        {"a ballista's again", false, {0, 90, 0}, {0, 45, 20}},
    };
    for (const Case& c : cases) {
        bolt.IsPlayer = c.player;
        holder.transform().SetLocalRotation(math::Euler(c.holderEuler));
        t.SetLocalRotation(math::Euler(c.euler));
        Frames(1); // turned after this frame's move: the move is measured over the next one
        const Vec3 axis = c.player ? t.forward() : t.up();
        const Vec3 before = t.position();
        Frames(1);
        const Vec3 moved = t.position() - before;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(moved[i], axis[i] * ProjectileController::Speed * Dt, 1e-3f) << c.what << " axis " << i;
    }
}

TEST_F(BattlefieldTest, ALostCastleSilencesTheBallistasUntilTheRevive) {
    Build([](GameDataController& gd) { Put(gd, 0, 203); });
    Frames(90);
    auto* weapon = WeaponAt(203)->model->GetComponent<WeaponController>();
    ASSERT_TRUE(weapon->enemyAvailable);
    GameObject* projectiles = rt.scene.Find("Battlefield/Projectiles");
    ASSERT_NE(projectiles, nullptr);
    bool reset = false;
    core::util::ListenerOwner owner;
    core::util::EventManager::AddListener(core::util::EventName::ResetCastleHealth, owner, [&] { reset = true; });
    gd().persistentData.playerData.castleHealth = 1;
    core::util::EventManager::TriggerEvent(core::util::EventName::DecreaseCastleHealth);
    EXPECT_FALSE(weapon->enemyAvailable);
    Frames(2);
    const int bolts = projectiles->transform().childCount();
    // Until the enemy's victory ends in a revive, no ballista fires.
    while (!reset && rt.time.frameCount < 60 * 60) {
        Frames(1);
        if (!reset) {
            ASSERT_LE(projectiles->transform().childCount(), bolts);
        }
    }
    ASSERT_TRUE(reset) << "without a defeat screen the castle is revived with the wave penalty";
    EXPECT_TRUE(weapon->enemyAvailable);
    EXPECT_EQ(gd().persistentData.playerData.castleHealth, gd().staticData.playerData.baseCastleHealth);
    EXPECT_TRUE(RunUntil(240, [&] { return projectiles->transform().childCount() > 0; })) << "firing again";
}

TEST(CrateLevel, FollowsTheRunsMergeRecord) {
    const std::pair<int, int> cases[] = {{1, 1}, {8, 2}, {14, 5}, {20, 8}, {28, 15}, {30, 17}, {60, 47}};
    for (auto [record, level] : cases) EXPECT_EQ(LevelGenerator::CrateLevelFor(record), level) << "record " << record;
}

TEST_F(BattlefieldTest, ACrateHoldsTheLevelOfTheMergeRecordAndOpensIntoABallista) {
    Build([](GameDataController& gd) { gd.persistentData.playerData.maxMergeLevel = 20; });
    levels->SpawnCrate();
    Frames(10);
    ASSERT_EQ(CountCrates(gd()), 1);
    auto crate = gd().persistentData.WeaponList.front();
    EXPECT_EQ(crate->typeId, 7);
    CrateController* box = rt.scene.FindObjectOfType<CrateController>();
    ASSERT_NE(box, nullptr);
    box->IsUpgradedCrate = false;
    Tap(ScreenOf(box->gameObject()));
    ASSERT_TRUE(RunUntil(240, [&] { return crate->isCrateOpened && crate->model.Get(); }));
    Frames(3);
    EXPECT_NE(crate->model->GetComponent<WeaponController>(), nullptr);
    EXPECT_EQ(crate->model->GetComponentInParent<SlotController>()->StaticSlotData.instanceId, crate->slotId);
}

TEST_F(BattlefieldTest, TimeAwayDropsCratesOnlyOnFreeUnlockedSlots) {
    // Six of the eight open merge slots taken: the time away is worth more crates than there is room.
    Build([](GameDataController& gd) {
        const auto ids = UnlockedMergeSlots(gd);
        for (size_t i = 0; i + 2 < ids.size(); ++i) Put(gd, 0, ids[i]);
        gd.persistentData.playerData.lastActiveTime = WallClock::Instance->Now().AddHours(-3);
    });
    const float period = gd().staticData.miscData.offlineCrateSpawnPeriod;
    ASSERT_GE(gd().sessionData.modifiedOfflineDuration / period, 2.0f);
    EXPECT_EQ(CountCrates(gd()), 2);
    EXPECT_EQ(levels->FindEmptyMergeSlot(), -1);
}

TEST_F(BattlefieldTest, TheBuiltInPlayerReachesALaterWaveInHalfAnHourWithoutErrors) {
    Build({}, true);
    const int startWave = gd().persistentData.enemyData.enemyLevel;
    // Half an hour of game time in frames of 1/30 s.
    rt.RunFrames(30 * 60 * 30, 1.0f / 30.0f);
    auto* player = rt.scene.FindObjectOfType<BattleAutoplayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_GT(gd().persistentData.enemyData.enemyLevel, startWave + 3);
    EXPECT_GT(player->buys, 0);
    EXPECT_GT(player->drags, 0);
    EXPECT_GT(gd().persistentData.playerData.maxMergeLevel, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The built-in player drags as a finger does: past the drag threshold at once, where no button lies.
// A merge from the courtyard's left up onto the wall's left passes the boss buttons on the way; moves
// that reached the threshold only over a button were no drag, and the player tried the same merge
// again and again.
TEST_F(BattlefieldTest, TheBuiltInPlayerMergesPastAButtonOnTheWay) {
    constexpr int Courtyard = 104, Wall = 201;
    Build(
        [](GameDataController& gd) {
            gd.persistentData.playerData.playerLevel = 5;
            Put(gd, 2, Courtyard);
            Put(gd, 2, Wall);
        },
        true);
    ASSERT_NE(ui.LeaveFightButton.Get(), nullptr);
    ui.LeaveFightButton->gameObject().SetActive(true);
    const Vec2 from = ScreenOf(*WeaponAt(Courtyard)->model.Get()), to = ScreenOf(*WeaponAt(Wall)->model.Get());
    ASSERT_TRUE(ui::EventSystem::Instance->IsPointerOverUi(from + (to - from) * 0.2f))
        << "the fixture's path should cross the button";
    auto* player = rt.scene.FindObjectOfType<BattleAutoplayer>();
    ASSERT_NE(player, nullptr);
    const SlotController* wall = SlotObject(Wall)->GetComponent<SlotController>();
    ASSERT_TRUE(RunUntil(600, [&] { return wall->IsMerging; })) << "a merge onto the wall";
    EXPECT_EQ(player->drags, 1) << "the first drag merged";
}

// The pointer is one for both built-in players (and a test's or a person's finger): the battlefield's
// player starts no gesture while another press is held, so it neither moves nor lets go of a press
// that is not its own, and plays on once that press ends. Two equal ballistas give it work to do.
TEST_F(BattlefieldTest, TheBuiltInPlayerWaitsForAPressThatIsNotItsOwn) {
    constexpr int SlotA = 105, SlotB = 106, EmptySlot = 107;
    Build(
        [](GameDataController& gd) {
            Put(gd, 2, SlotA);
            Put(gd, 2, SlotB);
        },
        true);
    // Between two of the player's gestures: nothing held, nothing fed.
    ASSERT_TRUE(RunUntil(120, [&] { return !rt.input.GetMouseButton(0) && !rt.input.PointerEventPending(); }));
    const Vec2 elsewhere = ScreenOfSlot(EmptySlot);
    Press(elsewhere);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_TRUE(rt.input.GetMouseButton(0)) << "let go by the player at frame " << frame;
        ASSERT_EQ(rt.input.mousePosition(), elsewhere) << "moved by the player at frame " << frame;
    }
    Release(elsewhere);
    EXPECT_TRUE(RunUntil(120, [&] { return rt.input.GetMouseButton(0); })) << "the player plays on";
}

} // namespace orrivex::battle::test
