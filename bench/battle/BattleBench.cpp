// The battlefield's cost: one frame of the whole game scene headless in a late-game state (every
// platform slot with a firing ballista, every merge slot full, a late wave), and game seconds played
// per wall second by the built-in player.
#include "core/CoreComponents.h"
#include "core/data/DataTestSupport.h"
#include "core/data/GameDataController.h"
#include "core/game/GameController.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "platform/Dispatcher.h"
#include "platform/fakes/FakeGameService.h"
#include "scene/battlefield/Battlefield.h"
#include "scene/interface/MainInterface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace orrivex {
namespace {

using namespace engine;

struct BattleScene {
    Runtime rt;
    test::DataServices services;
    platform::Dispatcher dispatcher;
    platform::testing::FakeGameService gameService{dispatcher};

    explicit BattleScene(bool lateGame, bool autoplay) {
        platform::GameService::Instance = &gameService;
        Scene& scene = rt.scene;
        CoreOptions core;
        core.staticDataFile = test::ShippedDataFile();
        AddCoreComponents(scene.CreateObject("GameData"), core);
        GameDataController& gd = *GameDataController::Instance;
        auto& save = gd.persistentData;
        save.persistentPlayerData.tutorialState = data::TutorialState::MainTutorialFinished;
        save.persistentPlayerData.damageTakenTutorialShown = true;
        if (lateGame) {
            save.playerData.playerLevel = 30;
            save.playerData.maxMergeLevel = 40;
            save.enemyData.enemyLevel = 60;
            auto put = [&](int slot, int type) {
                auto w = std::make_shared<data::v2::WeaponInstance>();
                w->slotId = slot;
                w->typeId = type;
                w->isCrateOpened = true;
                save.WeaponList.push_back(w);
            };
            for (const auto& s : gd.staticData.platformSlots) put(s.instanceId, 38);
            for (const auto& s : gd.staticData.mergeSlots) put(s.instanceId, 20 + s.instanceId % 7);
        }
        auto& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        auto& controllerObject = scene.CreateObject("GameController");
        controllerObject.tag = "GameController";
        controllerObject.AddComponent<GameController>();
        scene::BattlefieldOptions options;
        options.autoplay = autoplay;
        options.logEvent = [](const std::string&, const AnalyticsParameters&) {};
        scene::BuildBattlefield(scene, options);
        scene::BuildMainInterface(scene, {});
        rt.RunFrames(120, 1.0f / 60.0f);
    }
    ~BattleScene() {
        rt.scene.Clear();
        platform::GameService::Instance = nullptr;
    }
};

void BM_LateGameFrame(benchmark::State& state) {
    BattleScene battle(true, false);
    for (auto _ : state) battle.rt.Frame(1.0f / 60.0f);
    // Frames per wall second; a 60 Hz frame's share is 60 divided by this.
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoplayGameSecondsPerWallSecond(benchmark::State& state) {
    BattleScene battle(false, true);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) battle.rt.RunFrames(60, dt);
    state.counters["game_seconds_per_wall_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayGameSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
} // namespace orrivex
