// The archer on the castle, driven by taps as a player makes them: what a tap on the battlefield
// releases, which taps release nothing, and what the tap-damage boost changes.
#include "battle/battlefield/BattlefieldFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"

#include "battle/projectiles/PlayerController.h"
#include "battle/projectiles/ProjectileController.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace orrivex::battle::test {

using core::GameDataController;
using core::data::BonusAdType;

using namespace engine;

namespace {

std::vector<ProjectileController*> PlayerBoltsInFlight(const Scene& scene) {
    std::vector<ProjectileController*> bolts;
    for (ProjectileController* p : scene.FindObjectsOfType<ProjectileController>())
        if (p->IsPlayer && p->gameObject().activeInHierarchy()) bolts.push_back(p);
    return bolts;
}

} // namespace

class TapShootingTest : public BattlefieldTest {
protected:
    // One ballista on the wall, so that the tap damage carries its share of the ballistas' damage.
    void BuildWithBallista() {
        Build([](GameDataController& gd) { Put(gd, 3, 200); });
        Frames(5);
        player = rt.scene.FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
    }
    // A point of the road between the castle and the enemy, clear of the interface.
    Vec2 Field() const {
        const Vec3 from = player->transform().position();
        const Vec3 to = rt.scene.Find("Battlefield/Enemy/Collider")->transform().position();
        return ScreenOf(from + (to - from) * 0.5f);
    }
    int Shots() const { return gd().sessionData.tapCount; }

    PlayerController* player = nullptr;
};

TEST_F(TapShootingTest, ATapReleasesOneBoltWithTheTapDamageAndTapsDuringAShotQueueOneMore) {
    BuildWithBallista();
    ASSERT_EQ(Shots(), 0);
    Tap(Field());
    ASSERT_TRUE(RunUntil(30, [&] { return Shots() == 1; })) << "the shooting animation releases the bolt";
    const auto bolts = PlayerBoltsInFlight(rt.scene);
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_DOUBLE_EQ(bolts[0]->Damage, gd().GetPlayerDamage());
    EXPECT_GT(bolts[0]->Damage, double(gd().staticData.playerData.baseWeaponDamage)) << "the ballista's share";

    // A tap that starts a shot and three more before it ends: the trigger they set is taken once, by the
    // shot after the running one.
    Frames(40);
    const int before = Shots();
    for (int i = 0; i < 4; ++i) Tap(Field());
    Frames(90);
    EXPECT_EQ(Shots(), before + 2);
}

TEST_F(TapShootingTest, TapsOnTheInterfaceOrAtADeadEnemyReleaseNothing) {
    struct Case {
        const char* what;
        std::function<void()> tap;
    };
    const std::vector<Case> cases{
        {"a tap on the buy button", [this] { Tap(ScreenOfUi("Canvas/MainScreen/BuyWeaponButton")); }},
        {"a tap while the enemy has no health left",
         [this] {
             gd().sessionData.curBossHp = 0.0;
             Tap(Field());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.scene.Clear();
        BuildWithBallista();
        c.tap();
        Frames(60);
        EXPECT_EQ(Shots(), 0);
        EXPECT_TRUE(PlayerBoltsInFlight(rt.scene).empty());
    }
}

TEST_F(TapShootingTest, TheTapDamageBoostGrowsTheArcherButNotABoltAlreadyFlying) {
    BuildWithBallista();
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 3.0f);
    Tap(Field());
    ASSERT_TRUE(RunUntil(30, [&] { return Shots() == 1; }));
    ProjectileController* flying = PlayerBoltsInFlight(rt.scene).at(0);
    const double unboosted = flying->Damage;

    gd().sessionData.currentBonusAdType = BonusAdType::TapDamage;
    gd().sessionData.currentBonusAdEffectTimer = 60.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 4.5f);
    if (flying->gameObject().activeInHierarchy()) {
        EXPECT_DOUBLE_EQ(flying->Damage, unboosted);
    }

    Frames(40);
    Tap(Field());
    ASSERT_TRUE(RunUntil(30, [&] { return Shots() == 2; }));
    double boosted = 0.0;
    for (ProjectileController* p : PlayerBoltsInFlight(rt.scene)) boosted = std::max(boosted, p->Damage);
    EXPECT_GT(boosted, unboosted) << "a bolt released under the boost carries the boosted damage";
    EXPECT_DOUBLE_EQ(boosted, gd().GetPlayerDamage());
}

} // namespace orrivex::battle::test
