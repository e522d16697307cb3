// The castle's health: blows, a negative health counting as zero at the next regeneration point, the
// bar's colour bands, and the one-time damage lesson.
#include "battle/castle/CastleController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "core/rules/RulesFixture.h"
#include "core/util/EventName.h"

namespace orrivex::battle::test {

using core::test::RulesTest;

using core::util::EventManager;
using core::util::EventName;

// Each test gets a fresh rules world with a ten-point castle and a counter of depletion events, so
// blows can be traced with small whole numbers.
class CastleTest : public RulesTest {
protected:
    // The static numbers are written before the controller is added, so they are in place from its
    // first use of them. The damage lesson is marked as already shown, which keeps it out of tests
    // that only lower the health.
    CastleTest() {
        auto& pd = gd.staticData.playerData;
        pd.baseCastleHealth = 10;
        pd.castleRegenerationInterval = 5;
        gd.staticData.enemyData.bossDamage = 4;
        gd.staticData.enemyData.minionDamage = 1;
        gd.persistentData.persistentPlayerData.damageTakenTutorialShown = true;
        EventManager::AddListener(EventName::CastleHealthDepleted, owner, [this] { ++depleted; });
        castle = &host.AddComponent<CastleController>();
    }
    // Returns a reference into the persistent data, so a test can set the health directly as well
    // as read it.
    int& Health() { return gd.persistentData.playerData.castleHealth; }

    core::util::ListenerOwner owner;
    CastleController* castle = nullptr;
    int depleted = 0;
};

TEST_F(CastleTest, ABossBlowBelowZeroLosesTheCastleAndRegenerationStartsFromZero) {
    EXPECT_EQ(Health(), 10) << "every start begins with a full castle";
    Health() = 3;
    // A sub-level equal to the pack count makes this a boss's blow: 3 - 4 = -1. The negative value
    // stays stored until regeneration.
    gd.persistentData.enemyData.enemySubLevel = gd.staticData.enemyData.packCount;
    EventManager::TriggerEvent(EventName::DecreaseCastleHealth);
    EXPECT_EQ(Health(), -1);
    EXPECT_EQ(depleted, 1);
    rt.RunUntil(400, Dt, [&] { return Health() != -1; });
    EXPECT_EQ(Health(), 1);
    // No frame runs before the blow, so the clock shows one whole interval of 5 seconds. The point
    // gained is counted from zero, giving 1 and not -1 + 1 = 0.
    EXPECT_NEAR(rt.time.time, 5.0f, 0.05f);
}

TEST_F(CastleTest, RegenerationStopsAtFullHealthAndAMinionTakesItsOwnDamage) {
    Health() = 10;
    // Six seconds go past the five-second interval, so a missing cap would show as 11.
    Frames(60 * 6);
    EXPECT_EQ(Health(), 10);
    gd.persistentData.enemyData.enemySubLevel = 1;
    EventManager::TriggerEvent(EventName::DecreaseCastleHealth);
    EXPECT_EQ(Health(), 9);
    EXPECT_EQ(depleted, 0);
}

TEST_F(CastleTest, TheDamageLessonComesOnceAtHalfHealth) {
    gd.persistentData.persistentPlayerData.damageTakenTutorialShown = false;
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::MainTutorialFinished;
    castle->UpdateCastleHealth(-4);
    EXPECT_FALSE(gd.persistentData.persistentPlayerData.damageTakenTutorialShown) << "6 of 10 is above half";
    // This brings the health to 5 of 10, so exactly half already counts.
    castle->UpdateCastleHealth(-1);
    EXPECT_TRUE(gd.persistentData.persistentPlayerData.damageTakenTutorialShown);
    EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, core::data::TutorialState::DamageTaken);
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::Finished;
    // At 3 of 10 the health is still under half, so only the shown flag can hold the lesson back.
    // The state was moved on first so that a second lesson would be visible.
    castle->UpdateCastleHealth(-2);
    EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, core::data::TutorialState::Finished);
}

TEST(CastleBar, ColourBandsByShareOfHealth) {
    const engine::ui::Color red{1, 0, 0, 1}, yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, green{0, 1, 0, 1};
    // The pairs sit on both sides of each border: 0.33 is red and 0.34 yellow, 0.66 is yellow and
    // 0.67 green. The comparison is exact, so a blend between neighbouring colours would fail.
    const std::pair<int, engine::ui::Color> cases[] = {{0, red},     {33, red},   {34, yellow},
                                                       {66, yellow}, {67, green}, {100, green}};
    for (const auto& [health, colour] : cases) {
        const auto c = CastleController::BarColor(float(health) / 100.0f);
        EXPECT_EQ(c.r, colour.r) << health;
        EXPECT_EQ(c.g, colour.g) << health;
        EXPECT_EQ(c.b, colour.b) << health;
    }
}

} // namespace orrivex::battle::test
