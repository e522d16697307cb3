/*
 * Runs the battle's short-lived effects and readouts frame by frame in a test scene, checking when
 * each appears, changes and goes. Objects are built by hand with the components they need, then
 * time is advanced and the labels, positions, active flags or pool counts are read. Effects that
 * end are either destroyed, which is followed through a Ref, or handed back to an ObjectPool,
 * which is seen as an inactive object and an idle count. The last test plays effects with visuals
 * on and off from the same random seed, because hiding them must alter neither their length nor
 * their random draws.
 */
#include "battle/effects/DpsMeterController.h"
#include "battle/effects/FloatingTextController.h"
#include "battle/effects/ObjectLifetimeController.h"
#include "battle/effects/ParticleAttraction.h"
#include "battle/effects/SpeedBoostController.h"
#include "core/data/PersistentData.h"
#include "core/rules/RulesFixture.h"
#include "engine/ObjectPool.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "core/util/NumericalFormatter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace orrivex::battle::test {

using core::NumericalFormatter;
using core::test::RulesTest;
namespace {

using namespace engine;

class BattleEffectsTest : public RulesTest {
protected:
    // The canvas is the parent under which the tests place their texts and panels.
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
    // A copy by value, so it stays where the game's stream stood before the text ran its first
    // frame.
    const Random gameBefore = rt.random;
    Frames(1);
    const float x = rect.anchoredPosition().x;
    // The loop asks this Ref before it touches rect, since rect belongs to the object that is
    // going to be destroyed.
    Ref<GameObject> object = rect.gameObject();
    // Starts at 1 because one frame has already run to settle the starting x. The limit of 200
    // ends the loop if the text never goes.
    int frames = 1;
    while (object.Alive() && frames < 200) {
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, x);
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(object.Alive());
    EXPECT_NEAR(frames * Dt, 0.93f, 0.05f);
    Random game = gameBefore;
    // Both generators give the same next number only if the text took nothing from the game's
    // stream.
    EXPECT_EQ(rt.random.NextUInt(), game.NextUInt()) << "its drift drew from the game's stream";
}

TEST_F(BattleEffectsTest, TheDamageMeterAddsThePlayersHitsOfTheLastSecondOnlyOnce) {
    // A placed weapon gives the meter a base figure, to which the player's own hits are added.
    PlaceWeapon(2, FirstPlatformSlot);
    auto& label = ui::RectTransform::Create(rt.scene, "DpsMeterText", *canvas).gameObject().AddComponent<ui::Label>();
    auto& meter = host.AddComponent<DpsMeterController>();
    meter.DpsMeterText = label;
    Frames(61);
    EXPECT_EQ(label.text, NumericalFormatter::Format(double(economy.GetTotalWeaponDps())));
    meter.AddDamage(500);
    // The checks are 60 frames apart. The 500 shows on top of the weapons' figure at the first and
    // has left the sum by the second, so a hit is not carried over.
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
    // The factory gives every pooled object its own lifetime component, so the object ends itself
    // without help from the caller.
    pool.CreatePool("HitParticlePool", [](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("Hit");
        o.AddComponent<ObjectLifetimeController>().Lifetime = 0.5f;
        return o;
    });
    Frames(1);
    GameObject* hit = pool.Get("HitParticlePool", Vec3(0.0f));
    ASSERT_TRUE(hit);
    // 35 frames outlast the half second of both objects. The plain one is gone for good, while the
    // pooled one is only switched off and counted as idle, so the hit pointer can still be read.
    Frames(35);
    EXPECT_FALSE(plainRef.Alive());
    EXPECT_FALSE(hit->activeSelf());
    EXPECT_EQ(pool.IdleCount("HitParticlePool"), 1);
    GameObject* again = pool.Get("HitParticlePool", Vec3(0.0f));
    EXPECT_EQ(again, hit);
    // The time left must be back at the full 0.5 on reuse. If it kept its spent value, the second
    // hit would vanish almost at once.
    EXPECT_FLOAT_EQ(again->GetComponent<ObjectLifetimeController>()->remainingDuration, 0.5f);
}

TEST_F(BattleEffectsTest, ACoinBurstWhoseCoinsHaveDiedGoesBackToItsPool) {
    auto& pool = rt.scene.CreateObject("Pools").AddComponent<ObjectPool>();
    pool.CreatePool("CoinBlastPool", [](Scene& s) -> GameObject& {
        GameObject& burst = s.CreateObject("CoinBlast");
        // The particle components sit on a child, yet it is the parent burst that must be switched
        // off and returned, since that is the object the pool handed out.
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
    // The boost time is set while the tutorial is still running, so the tutorial state alone keeps
    // the panel hidden in the first check.
    gd.persistentData.playerData.speedBoostDuration = 300;
    Frames(2);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(button.activeSelf());

    gd.persistentData.persistentPlayerData.tutorialState = core::data::TutorialState::MainTutorialFinished;
    Frames(3);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    // Three frames in, the panel is active but still far to the left, which shows that it slides
    // and does not jump into place.
    EXPECT_LT(panel.anchoredPosition().x, -200.0f);
    Frames(30);
    // The slide ends at x = -30, not at the 6 it was placed with, while y keeps its placed 100.
    EXPECT_FLOAT_EQ(panel.anchoredPosition().x, -30.0f);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, 100.0f);
    EXPECT_EQ(text.text, "∞");
    EXPECT_FALSE(button.activeSelf());
}

// Turns what only shows off for a scope.
struct Unseen {
    Unseen() { Renderer::visualsShown = false; }
    // Sets the shared flag to true whatever it was before, so these scopes must not be nested: the
    // inner one would show visuals again too early.
    ~Unseen() { Renderer::visualsShown = true; }
    // A copy would switch the visuals back on when it died, while the first object was still in
    // scope.
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
};

// How many frames an effect lasts, and where the effects' stream stands after it.
struct Lasted {
    int frames = 0;
    uint32_t nextEffectsDraw = 0;
    bool operator==(const Lasted&) const = default;
};

TEST_F(BattleEffectsTest, UnseenFloatingTextsAndCoinBurstsGoOnTheSameFrameAsShownOnes) {
    // Fills in only the frame count. The draw is added by the run lambda below, once the effect is
    // over.
    auto floatingText = [&]() -> Lasted {
        ui::RectTransform& rect = ui::RectTransform::Create(rt.scene, "Gold", *canvas);
        rect.gameObject().AddComponent<ui::CanvasGroup>();
        auto& text = rect.gameObject().AddComponent<FloatingTextController>();
        text.HorizontalDirection = TextHorizontalDirection::Right;
        text.VerticalDirection = TextVerticalDirection::Down;
        Ref<GameObject> object = rect.gameObject();
        Lasted lasted;
        while (object.Alive() && lasted.frames < 300) {
            Frames(1);
            ++lasted.frames;
        }
        return lasted;
    };
    // More coins than are steered, with lifetimes of their own: the burst goes with its last coin.
    auto& pool = rt.scene.CreateObject("Pools").AddComponent<ObjectPool>();
    pool.CreatePool("CoinBlastPool", [](Scene& s) -> GameObject& {
        GameObject& burst = s.CreateObject("CoinBlast");
        GameObject& coins = s.CreateObject("Coins", &burst);
        ParticleSettings settings;
        settings.looping = false;
        settings.duration = 0.5f;
        // With no steady rate and no looping, the single burst at time 0 is the only source of
        // coins, so their number can only fall to zero.
        settings.rateOverTime = 0.0f;
        settings.bursts = {ParticleBurst{0.0f, ParticleAttraction::MaxSteered + 50}};
        // The longest-lived coins can last 1.2 seconds, well past the system's own 0.5, so the
        // burst must wait for the coins and not for the duration.
        settings.startLifetime = ParticleRange(0.3f, 1.2f);
        settings.startSpeed = ParticleRange(1.0f, 2.0f);
        settings.simulationSpace = SimulationSpace::World;
        settings.playOnAwake = true;
        coins.AddComponent<ParticleSystem>(settings);
        coins.AddComponent<ParticleAttraction>();
        return burst;
    });
    // Made once before either run, so that each takes the same idle burst.
    GameObject* made = pool.Get("CoinBlastPool", Vec3(0.0f));
    ASSERT_TRUE(made);
    pool.Return(*made);
    auto coinBurst = [&]() -> Lasted {
        GameObject* burst = pool.Get("CoinBlastPool", Vec3(1.0f, 2.0f, 0.0f));
        Lasted lasted;
        // A null from the pool gives zero frames, which then fails the check for more than one
        // frame.
        while (burst && burst->activeSelf() && lasted.frames < 300) {
            Frames(1);
            ++lasted.frames;
        }
        return lasted;
    };
    // The first pair spells out its type so that the list's element type can be deduced, and the
    // second can then be written in bare braces.
    for (const auto& [name, effect] :
         {std::pair<const char*, std::function<Lasted()>>{"floating text", floatingText}, {"coin burst", coinBurst}}) {
        SCOPED_TRACE(name);
        auto run = [&](bool shown) {
            // Filled only for the unseen run. It dies when the lambda returns, so visuals are on
            // again before anything else runs.
            std::optional<Unseen> unseen;
            if (!shown) unseen.emplace();
            // Both runs start the effects' stream from the same seed, so any difference afterwards
            // comes from the visuals flag.
            rt.effectsRandom.Seed(5);
            Lasted lasted = effect();
            // The next number tells how far the stream has moved. An unseen effect that skipped a
            // draw would leave it at another place, and later effects would differ.
            lasted.nextEffectsDraw = rt.effectsRandom.NextUInt();
            return lasted;
        };
        const Lasted shown = run(true);
        const Lasted unseen = run(false);
        EXPECT_GT(shown.frames, 1);
        // Staying under the loop's limit of 300 proves that the effect ended by itself. Otherwise
        // two runs that never end would count as equal.
        EXPECT_LT(shown.frames, 300);
        EXPECT_EQ(unseen.frames, shown.frames);
        EXPECT_EQ(unseen.nextEffectsDraw, shown.nextEffectsDraw);
    }
}
} // namespace
} // namespace orrivex::battle::test
