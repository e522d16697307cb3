// The archer on the castle, driven by taps as a player makes them: what a tap on the battlefield
// releases, which taps release nothing, and what the tap-damage boost changes; and the pace and the
// bolt damage of a wall ballista.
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

// A wall ballista fires once every half of its type's rate of fire, each bolt carrying the damage of
// that interval, so doubling the rate of fire halves the bolts and doubles each one's damage.
TEST_F(BattlefieldTest, ABallistaFiresEveryHalfRateOfFireWithTheDamageOfThatInterval) {
    struct Case {
        float rateOfFire;
        int bolts = 0;
        double damage = 0.0;
    };
    std::vector<Case> cases{{1.0f}, {2.0f}};
    constexpr float Seconds = 20.0f;
    for (Case& c : cases) {
        SCOPED_TRACE(c.rateOfFire);
        rt.scene.Clear();
        Build([&](GameDataController& gd) {
            gd.staticData.weapons[0].rateOfFire = c.rateOfFire;
            gd.persistentData.WeaponList.clear();
            gd.persistentData.enemyData.enemyLevel = 60; // lives through the whole count
            gd.persistentData.enemyData.enemySubLevel = 1;
            Put(gd, 0, 200);
        });
        std::vector<Ref<Component>> seen;
        for (int f = 0; f < int(Seconds / Dt); ++f) {
            Frames(1);
            for (ProjectileController* p : rt.scene.FindObjectsOfType<ProjectileController>()) {
                if (p->IsPlayer) continue;
                const bool known =
                    std::any_of(seen.begin(), seen.end(), [&](const Ref<Component>& r) { return r.Get() == p; });
                if (known) continue;
                seen.emplace_back(*p);
                ++c.bolts;
                c.damage = p->Damage;
            }
        }
        EXPECT_DOUBLE_EQ(c.damage, gd().GetWeaponDamage(0));
        // One bolt per interval after a start-up wait of up to a second.
        const float interval = c.rateOfFire * 0.5f;
        EXPECT_GE(c.bolts, int((Seconds - 1.0f) / interval) - 1);
        EXPECT_LE(c.bolts, int(Seconds / interval) + 1);
    }
    EXPECT_DOUBLE_EQ(cases[1].damage, 2.0 * cases[0].damage);
}

} // namespace orrivex::battle::test
