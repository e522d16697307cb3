// The battlefield's cost: one frame of the whole game scene headless in a late-game state (every
// platform slot with a firing ballista, every merge slot full, a late wave), and game seconds played
// per wall second by the built-in player. The same late game on a balancing document with ten times
// the slots and achievements shows how a frame's cost grows with the content.
#include "core/CoreComponents.h"
#include "core/data/DataTestSupport.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponInstance.h"
#include "core/game/GameController.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "platform/Dispatcher.h"
#include "platform/fakes/FakeGameService.h"
#include "scene/battlefield/Battlefield.h"
#include "scene/interface/MainInterface.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>

// Every allocation of the program counted, so that the frames can report how many they make.
namespace {
std::atomic<uint64_t> gAllocations{0};
}
// Kept out of line: inlined, the compiler takes free() after operator new for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace orrivex::bench {

using core::AddCoreComponents;
using core::AnalyticsParameters;
using core::CoreOptions;
using core::GameController;
using core::GameDataController;
namespace {

using namespace engine;

// The shipped balancing document with every platform slot, merge slot and achievement repeated
// `times` times: copies of a row of slots sit beside the original row (further out along x, the same
// rows, none on top of another), with fresh instance ids, and each level opens ten times the slots; copies of an achievement category get a suffix on their names and ids. The crystal
// packs stay as they are (one per product, as the store has six), and so do the ballista types, whose
// costs and damage would pass any number a float holds beyond the sixty levels there are.
std::filesystem::path ScaledDocument(int times) {
    std::ifstream in(core::test::ShippedDataFile());
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
    auto repeat = [&](const char* list, auto&& change) {
        const auto original = doc[list];
        for (int k = 1; k < times; ++k)
            for (auto item : original) {
                change(item, k);
                doc[list].push_back(item);
            }
    };
    int nextMergeId = 0, nextPlatformId = 200;
    for (const auto& s : doc["mergeSlots"]) nextMergeId = std::max(nextMergeId, s["instanceId"].get<int>() + 1);
    for (const auto& s : doc["platformSlots"])
        nextPlatformId = std::max(nextPlatformId, s["instanceId"].get<int>() + 1);
    if (nextMergeId + int(doc["mergeSlots"].size()) * (times - 1) > 200) nextMergeId = 0; // ids below 200 only
    std::set<int> mergeIds;
    for (const auto& s : doc["mergeSlots"]) mergeIds.insert(s["instanceId"].get<int>());
    auto freeMergeId = [&] {
        while (mergeIds.count(nextMergeId)) ++nextMergeId;
        mergeIds.insert(nextMergeId);
        return nextMergeId;
    };
    // Copy k of a row of slots goes beside the row and the copies before it, on alternate sides (the
    // first to the right, the second to the left, the third further right...), one slot spacing apart:
    // no two slots share a place or overlap, as they would if copies were shifted by less than the
    // row is wide.
    auto sideways = [&](const char* list) {
        std::set<float> xs;
        for (const auto& s : doc[list]) xs.insert(s["posX"].get<float>());
        float gap = xs.size() < 2 ? 1.0f : std::numeric_limits<float>::max();
        for (auto a = xs.begin(); a != xs.end() && std::next(a) != xs.end(); ++a)
            gap = std::min(gap, *std::next(a) - *a);
        const float width = xs.empty() ? 0.0f : *xs.rbegin() - *xs.begin() + gap;
        return [width](int k) { return width * float((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f); };
    };
    const auto mergeShift = sideways("mergeSlots");
    const auto platformShift = sideways("platformSlots");
    repeat("mergeSlots", [&](auto& s, int k) {
        s["instanceId"] = freeMergeId();
        s["posX"] = s["posX"].template get<float>() + mergeShift(k);
    });
    repeat("platformSlots", [&](auto& s, int k) {
        s["instanceId"] = nextPlatformId++;
        s["posX"] = s["posX"].template get<float>() + platformShift(k);
    });
    repeat("achievements", [&](auto& a, int k) {
        const std::string suffix = "x" + std::to_string(k);
        a["name"] = a["name"].template get<std::string>() + suffix;
        a["categoryName"] = a["categoryName"].template get<std::string>() + suffix;
        a["googlePlayId"] = a["googlePlayId"].template get<std::string>() + "." + suffix;
    });
    // The game builds as many slots as the last level opens.
    for (const char* perLevel : {"platformSlotPerLevel", "mergeSlotPerLevel"})
        for (auto& count : doc["miscData"][perLevel]) count = count.get<int>() * times;
    const auto file =
        std::filesystem::temp_directory_path() / ("brackenly-bench-data-x" + std::to_string(times) + ".json");
    std::ofstream(file) << doc.dump(1);
    return file;
}

struct BattleScene {
    Runtime rt;
    core::test::DataServices services;
    platform::Dispatcher dispatcher;
    platform::test::FakeGameService gameService{dispatcher};

    explicit BattleScene(bool lateGame, bool autoplay, int contentTimes = 1) {
        platform::GameService::Instance = &gameService;
        Scene& scene = rt.scene;
        CoreOptions core;
        core.staticDataFile = contentTimes == 1 ? core::test::ShippedDataFile() : ScaledDocument(contentTimes);
        AddCoreComponents(scene.CreateObject("GameData"), core);
        GameDataController& gd = *GameDataController::Instance;
        auto& save = gd.persistentData;
        save.persistentPlayerData.tutorialState = core::data::TutorialState::MainTutorialFinished;
        save.persistentPlayerData.damageTakenTutorialShown = true;
        if (lateGame) {
            save.playerData.playerLevel = 30;
            save.playerData.maxMergeLevel = 40;
            save.enemyData.enemyLevel = 60;
            auto put = [&](int slot, int type) {
                auto w = std::make_shared<core::data::v2::WeaponInstance>();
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
    state.counters["ballistas"] = double(GameDataController::Instance->persistentData.WeaponList.size());
    const uint64_t allocations = gAllocations.load();
    for (auto _ : state) battle.rt.Frame(1.0f / 60.0f);
    // Frames per wall second; a 60 Hz frame's share is 60 divided by this.
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = double(gAllocations.load() - allocations) / double(state.iterations());
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond);

// The late game with ten times the slots (a ballista on each) and achievements: at most about ten
// times BM_LateGameFrame when nothing grows worse than the content.
void BM_LateGameFrameTenfold(benchmark::State& state) {
    BattleScene battle(true, false, 10);
    state.counters["ballistas"] = double(GameDataController::Instance->persistentData.WeaponList.size());
    for (auto _ : state) battle.rt.Frame(1.0f / 60.0f);
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LateGameFrameTenfold)->Unit(benchmark::kMicrosecond);

void BM_AutoplayGameSecondsPerWallSecond(benchmark::State& state) {
    BattleScene battle(false, true);
    const float dt = 1.0f / 60.0f;
    const uint64_t allocations = gAllocations.load();
    for (auto _ : state) battle.rt.RunFrames(60, dt);
    state.counters["game_seconds_per_wall_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        double(gAllocations.load() - allocations) / double(state.iterations() * 60);
}
BENCHMARK(BM_AutoplayGameSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
} // namespace orrivex::bench
