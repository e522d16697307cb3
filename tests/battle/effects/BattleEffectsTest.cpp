#include "battle/effects/DpsMeterController.h"
#include "battle/effects/FloatingTextController.h"
#include "battle/effects/ObjectLifetimeController.h"
#include "battle/effects/ParticleAttraction.h"
#include "battle/effects/SpeedBoostController.h"
#include "core/data/PersistentData.h"
#include "core/rules/RulesFixture.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "core/util/NumericalFormatter.h"

#include <gtest/gtest.h>

namespace orrivex::battle::test {

using core::NumericalFormatter;
using core::test::RulesTest;
namespace {

using namespace engine;

class BattleEffectsTest : public RulesTest {
protected:
    BattleEffectsTest() {
        canvas = &ui::RectTransform::Create(rt.scene, "Canvas");
        canvas->gameObject().AddComponent<ui::Canvas>();
    }
    ui::RectTransform* canvas = nullptr;
};

TEST_F(BattleEffectsTest, ACentredFloatingTextRisesStraightFadesAndGoesAfter400Units) {
    ui::RectTransform& rect = ui::RectTransform::Create(rt.scene, "Damage", *canvas);
    rect.gameObject().AddComponent<ui::CanvasGroup>();
    auto& text = rect.gameObject().AddComponent<FloatingTextController>();
    text.HorizontalDirection = TextHorizontalDirection::Center;
    Frames(1);
    const float x = rect.anchoredPosition().x;
    Ref<GameObject> object = rect.gameObject();
    int frames = 1;
    while (object.Alive() && frames < 200) {
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, x);
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(object.Alive());
    EXPECT_NEAR(frames * Dt, 0.93f, 0.05f);
}

TEST_F(BattleEffectsTest, TheDamageMeterAddsThePlayersHitsOfTheLastSecondOnlyOnce) {
    PlaceWeapon(2, FirstPlatformSlot);
    auto& label = ui::RectTransform::Create(rt.scene, "DpsMeterText", *canvas).gameObject().AddComponent<ui::Label>();
    auto& meter = host.AddComponent<DpsMeterController>();
    meter.DpsMeterText = label;
    Frames(61);
    EXPECT_EQ(label.text, NumericalFormatter::Format(double(economy.GetTotalWeaponDps())));
    meter.AddDamage(500);
    Frames(60);
    EXPECT_EQ(label.text, NumericalFormatter::Format(500.0 + economy.GetTotalWeaponDps()));
    Frames(60);
    EXPECT_EQ(label.text, NumericalFormatter::Format(double(economy.GetTotalWeaponDps())));
}

TEST_F(BattleEffectsTest, ALifetimeDestroysAPlainObjectAndReturnsAPooledOneForReuse) {
    // Set up inactive, as a template would be, so that the lifetime is in place when it is enabled.
    GameObject& plain = rt.scene.CreateObject("Plain");
    plain.SetActive(false);
    plain.AddComponent<ObjectLifetimeController>().Lifetime = 0.5f;
    plain.SetActive(true);
    Ref<GameObject> plainRef = plain;
    auto& pool = rt.scene.CreateObject("Pools").AddComponent<ObjectPool>();
    pool.CreatePool("HitParticlePool", [](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("Hit");
        o.AddComponent<ObjectLifetimeController>().Lifetime = 0.5f;
        return o;
    });
    Frames(1);
    GameObject* hit = pool.Get("HitParticlePool", Vec3(0.0f));
    ASSERT_TRUE(hit);
    Frames(35);
    EXPECT_FALSE(plainRef.Alive());
    EXPECT_FALSE(hit->activeSelf());
    EXPECT_EQ(pool.IdleCount("HitParticlePool"), 1);
    GameObject* again = pool.Get("HitParticlePool", Vec3(0.0f));
    EXPECT_EQ(again, hit);
    EXPECT_FLOAT_EQ(again->GetComponent<ObjectLifetimeController>()->remainingDuration, 0.5f);
}

TEST_F(BattleEffectsTest, ACoinBurstWhoseCoinsHaveDiedGoesBackToItsPool) {
    auto& pool = rt.scene.CreateObject("Pools").AddComponent<ObjectPool>();
    pool.CreatePool("CoinBlastPool", [](Scene& s) -> GameObject& {
        GameObject& burst = s.CreateObject("CoinBlast");
        GameObject& coins = s.CreateObject("Coins", &burst);
        coins.AddComponent<ParticleSystem>();
        coins.AddComponent<ParticleAttraction>();
        return burst;
    });
    Frames(1);
    GameObject* burst = pool.Get("CoinBlastPool", Vec3(0.0f));
    ASSERT_TRUE(burst);
    Frames(2);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(pool.IdleCount("CoinBlastPool"), 1);
}

TEST_F(BattleEffectsTest, TheSpeedPanelWaitsForTheTutorialThenSlidesInOnceAndShowsInfinity) {
    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::TapExplanation;
    ui::RectTransform& panel = ui::RectTransform::Create(rt.scene, "SpeedBoostPanel", *canvas);
    panel.Place({0, 0.5f}, {150, 64}, {6, 100}, {0, 0.5f});
    auto& text = ui::RectTransform::Create(rt.scene, "Text", panel).gameObject().AddComponent<ui::Label>();
    GameObject& button = ui::RectTransform::Create(rt.scene, "SpeedBoostButton", *canvas).gameObject();
    auto& speed = host.AddComponent<SpeedBoostController>();
    speed.SpeedBoostDurationPanel = panel.gameObject();
    speed.SpeedBoostButton = button;
    speed.RemainingDurationText = text;
    gd.persistentData.playerData.speedBoostDuration = 300;
    Frames(2);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(button.activeSelf());

    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::MainTutorialFinished;
    Frames(3);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_LT(panel.anchoredPosition().x, -200.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().x, -30.0f);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, 100.0f);
    EXPECT_EQ(text.text, "∞");
    EXPECT_FALSE(button.activeSelf());
}

} // namespace
} // namespace orrivex::battle::test
