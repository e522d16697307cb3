#include "ServicesFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"

#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "services/bonus/BonusAdButtonController.h"

#include <cmath>

namespace orrivex::services::test {
namespace {

using namespace engine;
using core::data::BonusAdType;

// Watches the bonus panel frame by frame: when a button appeared or went, and how many were up at once.
class BonusTest : public ServicesTest {
protected:
    BonusTest() {
        for (auto* b : ui.BonusPanel->GetComponentsInChildren<svc::BonusAdButtonController>(true)) buttons.push_back(b);
    }

    struct Offer {
        float shownAt;
        float hiddenAt = -1.0f;
        BonusAdType type;
    };

    svc::BonusAdButtonController* ShownButton() const {
        for (auto* b : buttons)
            if (b->gameObject().activeSelf()) return b;
        return nullptr;
    }

    // Runs `seconds` of frames noting every offer.
    void Watch(float seconds) {
        const int frames = int(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
            int up = 0;
            svc::BonusAdButtonController* shown = nullptr;
            for (auto* b : buttons)
                if (b->gameObject().activeSelf()) ++up, shown = b;
            maxUp = std::max(maxUp, up);
            const float now = GameTime::Instance->time;
            if (shown && (offers.empty() || offers.back().hiddenAt >= 0.0f))
                offers.push_back({now, -1.0f, shown->BonusAdType});
            if (!shown && !offers.empty() && offers.back().hiddenAt < 0.0f) offers.back().hiddenAt = now;
        }
    }

    std::vector<svc::BonusAdButtonController*> buttons;
    std::vector<Offer> offers;
    int maxUp = 0;
};

TEST_F(BonusTest, NothingIsOfferedBeforeTheMainTutorialEnds) {
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::Placement1;
    onBossGroup = 0;
    Watch(5.0f);
    core::util::EventManager::TriggerEvent(core::util::EventName::BossSpawned);
    Watch(60.0f);
    EXPECT_TRUE(offers.empty());
    ASSERT_EQ(buttons.size(), 3u);

    // The tutorial ends: the first offer comes InitialDelay later.
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::Finished;
    const float endedAt = GameTime::Instance->time;
    Watch(25.0f);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_NEAR(offers[0].shownAt - endedAt, bonus->InitialDelay, 0.1f);
}

// The offer's pulse stays within its scale however long the frames: at a few frames a second (a phone
// browser) one step of the pulse used to swell the button to nearly twice its size, over the ballistas
// on the wall beside it.
class BonusPulseTest : public BonusTest, public ::testing::WithParamInterface<float> {};

TEST_P(BonusPulseTest, NeverGrowsPastThePulseScale) {
    const float dt = GetParam();
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::Finished;
    float largest = 0.0f;
    bool shown = false;
    for (float t = 0.0f; t < bonus->InitialDelay + 15.0f; t += dt) {
        rt.Frame(dt);
        if (svc::BonusAdButtonController* b = ShownButton()) {
            shown = true;
            largest = std::max(largest, b->transform().localScale().x);
        }
    }
    ASSERT_TRUE(shown) << "no offer was shown";
    EXPECT_GT(largest, 1.0f) << "the offer never pulsed";
    EXPECT_LE(largest, svc::BonusAdButtonController::PulseScale + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, BonusPulseTest, ::testing::Values(1.0f / 60.0f, 0.1f, 0.3f));

// The interval after an offer runs on the game clock by the "adBonusInterval" group; a jump of the
// wall clock changes nothing. A button left alone hides after its 20 s, its ring emptying with it.
class BonusIntervalTest : public BonusTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(BonusIntervalTest, NextOfferComesTheGroupsIntervalAfterTheLastOneEnds) {
    const auto [group, interval] = GetParam();
    intervalGroup = group;
    SetNow(2027, 3, 1, 23, 59);
    Watch(bonus->InitialDelay + 1.0f);
    ASSERT_EQ(offers.size(), 1u);
    svc::BonusAdButtonController* first = ShownButton();
    ASSERT_NE(first, nullptr);

    Watch(9.0f);
    EXPECT_NEAR(first->radialFillImage->fillAmount, 0.5f, 0.01f) << "half the time left, half the ring";
    EXPECT_NEAR(bonus->animRoot->anchoredPosition().x, svc::BonusAdManager::RestX, 1e-3f);
    SetNow(2027, 3, 3, 12, 0); // two days pass on the wall clock in a moment
    Watch(interval + 12.0f);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_NEAR(offers[0].hiddenAt - offers[0].shownAt, 20.0f, 0.05f);
    EXPECT_NEAR(offers[1].shownAt - offers[0].hiddenAt, interval, 0.1f);
    EXPECT_EQ(maxUp, 1);
}

INSTANTIATE_TEST_SUITE_P(ByGroup, BonusIntervalTest,
                         ::testing::Values(std::pair{0, 90.0f}, std::pair{1, 30.0f}, std::pair{2, 45.0f},
                                           std::pair{3, 90.0f}));

TEST_F(BonusTest, PressingABoostReplacesTheRunningOneAndItsTimerStopsAtZero) {
    Watch(bonus->InitialDelay + 1.0f);
    svc::BonusAdButtonController* shown = ShownButton();
    ASSERT_NE(shown, nullptr);
    // Whatever was offered, the damage boost is pressed while the gold boost has 10 s left.
    for (auto* b : buttons) b->gameObject().SetActive(false);
    svc::BonusAdButtonController* damage = buttons[0];
    ASSERT_EQ(damage->BonusAdType, BonusAdType::WeaponDamage);
    damage->gameObject().SetActive(true);
    gd.sessionData.currentBonusAdType = BonusAdType::EnemyGold;
    gd.sessionData.currentBonusAdEffectTimer = 10.0f;
    TakeEvents();
    Press(damage->gameObject());
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"event weapondamageVipRewarded"});
    EXPECT_FALSE(damage->gameObject().activeSelf());
    EXPECT_FALSE(gd.IsBonusAdEffectActive(BonusAdType::EnemyGold));
    EXPECT_TRUE(gd.IsBonusAdEffectActive(BonusAdType::WeaponDamage));
    EXPECT_GE(gd.sessionData.currentBonusAdEffectTimer, 20.0f - Dt - 1e-4f);
    EXPECT_LE(gd.sessionData.currentBonusAdEffectTimer, 20.0f);

    Watch(19.5f);
    EXPECT_TRUE(gd.IsBonusAdEffectActive(BonusAdType::WeaponDamage));
    Watch(1.0f);
    EXPECT_FALSE(gd.IsBonusAdEffectActive(BonusAdType::WeaponDamage));
    EXPECT_EQ(gd.sessionData.currentBonusAdEffectTimer, 0.0f);
    Watch(2.0f);
    EXPECT_EQ(gd.sessionData.currentBonusAdEffectTimer, 0.0f);
}

TEST(BonusAdButton, EventNamesFollowTheBoost) {
    EXPECT_EQ(svc::BonusAdButtonController::RewardedEventName(BonusAdType::WeaponDamage), "weapondamageVipRewarded");
    EXPECT_EQ(svc::BonusAdButtonController::RewardedEventName(BonusAdType::TapDamage), "tapdamageVipRewarded");
    EXPECT_EQ(svc::BonusAdButtonController::RewardedEventName(BonusAdType::EnemyGold), "enemygoldVipRewarded");
}

// A boss in a non-zero "adBonusOnBoss" group brings an offer at once, from the interval wait as from
// the initial delay; the routine is restarted, never doubled.
class BossOfferTest : public BonusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BossOfferTest, BossBringsAnOfferAtOnceAndRestartsTheCycle) {
    const bool duringInitialDelay = GetParam();
    intervalGroup = 1; // 30 s
    onBossGroup = 1;
    if (duringInitialDelay) {
        Watch(5.0f);
    } else {
        Watch(bonus->InitialDelay + 1.0f);
        ASSERT_EQ(offers.size(), 1u);
        Press(ShownButton()->gameObject()); // ends the first offer; the 30 s wait begins
        Watch(10.0f);
    }
    const size_t before = offers.size();
    const float bossAt = GameTime::Instance->time;
    core::util::EventManager::TriggerEvent(core::util::EventName::BossSpawned);
    Watch(0.2f);
    ASSERT_EQ(offers.size(), before + 1);
    EXPECT_LT(offers.back().shownAt - bossAt, 0.1f);

    if (duringInitialDelay) {
        // The delay ends 15 s later while the button is up: the offers restart there, in one routine.
        Watch(17.0f);
        EXPECT_EQ(RoutineScheduler::Instance->CountFor(bonus), 1) << "one offer routine, nothing else running";
        EXPECT_NE(ShownButton(), nullptr);
        return;
    }
    // Left alone: 20 s on screen, then 30 s, then the next.
    Watch(55.0f);
    EXPECT_EQ(maxUp, 1);
    ASSERT_EQ(offers.size(), before + 2);
    EXPECT_NEAR(offers[before].hiddenAt - offers[before].shownAt, 20.0f, 0.05f);
    EXPECT_NEAR(offers[before + 1].shownAt - offers[before].hiddenAt, 30.0f, 0.1f);
    EXPECT_EQ(RoutineScheduler::Instance->CountFor(bonus), 1);
}

INSTANTIATE_TEST_SUITE_P(FromEitherWait, BossOfferTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DuringInitialDelay" : "DuringIntervalWait";
                         });

} // namespace
} // namespace orrivex::services::test
