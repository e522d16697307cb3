// The saved game's cost on disk and the offline walk, with the shipped balancing document:
// - Save: the data controller's crash-safe save of a late-game state (a ballista on every merge and
//   platform slot the balancing document has, every achievement, a long store list), against a plain
//   write, fsync, rename and folder fsync of the very same bytes;
// - Load: reading and parsing that file back;
// - Offline365Days: the return after a year away;
// - ReadBalancingDocument: reading and checking the balancing document alone, the floor of the start.
#include "core/CoreComponents.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentDataFile.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/data/StaticDataLoader.h"
#include "core/rules/OfflineProgress.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace orrivex::bench {

using core::AddCoreComponents;
using core::GameDataController;
using core::OfflineProgress;
namespace {

namespace fs = std::filesystem;

// A runtime, the app's identity and the core on one object, in a temporary data folder.
class LateGame {
public:
    LateGame() : folder_(fs::temp_directory_path() / ("brackenly-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::Log::SetConsole(false);
        app_.dataFolder = folder_;
        app_.assetsFolder = BRACKENLY_ASSETS_DIR;
        app_.version = "1.0.0";
        engine::AppInfo::Instance = &app_;
        prefs_ = std::make_unique<engine::Preferences>(folder_ / "preferences.json");
        engine::Preferences::Instance = prefs_.get();
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
        runtime_->preferences = prefs_.get();
        AddCoreComponents(runtime_->scene.CreateObject("GameData"));
        gd_ = GameDataController::Instance;
        if (!gd_ || !gd_->StartupError().empty()) throw std::runtime_error("the core did not start");

        auto& save = gd_->persistentData;
        const auto& slots = gd_->staticData;
        int placed = 0;
        for (const auto* list : {&slots.mergeSlots, &slots.platformSlots})
            for (const auto& slot : *list) {
                auto w = std::make_shared<core::data::v2::WeaponInstance>();
                w->slotId = slot.instanceId;
                w->typeId = placed % int(slots.weapons.size());
                save.WeaponList.push_back(w);
                ++placed;
            }
        for (const auto& weapon : slots.weapons)
            save.WeaponStoreList.push_back(std::make_shared<core::data::v2::WeaponStoreInstance>(
                core::data::v2::WeaponStoreInstance{40, weapon.typeId}));
        save.playerData.playerGold = 1.234e42;
        save.enemyData.enemyLevel = 180;
        save.playerData.playerLevel = 60;
    }
    ~LateGame() {
        runtime_.reset();
        engine::Preferences::Instance = nullptr;
        engine::AppInfo::Instance = nullptr;
        fs::remove_all(folder_);
    }

    GameDataController& gd() { return *gd_; }
    engine::Runtime& runtime() { return *runtime_; }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    engine::AppInfo app_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
    GameDataController* gd_ = nullptr;
};

LateGame& Game() {
    static LateGame game;
    return game;
}

void BM_Save(benchmark::State& state) {
    auto& gd = Game().gd();
    for (auto _ : state) gd.Save(core::data::SaveMoment::Lifecycle);
    state.counters["bytes"] = double(fs::file_size(gd.SaveFilePath()));
    state.counters["ballistas"] = double(gd.persistentData.WeaponList.size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The floor a save cannot beat: the same bytes written, synced and renamed into place, and the folder
// synced so that the rename itself lasts, as the real save does.
void BM_PlainWriteFsyncRename(benchmark::State& state) {
    const std::string text = core::data::v2::PersistentDataFile::ToText(Game().gd().persistentData);
    const fs::path file = Game().folder() / "plain.json";
    const fs::path tmp = Game().folder() / "plain.json.tmp";
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, text.data(), text.size()) != ssize_t(text.size())) state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
        ::rename(tmp.c_str(), file.c_str());
        const int dir = ::open(Game().folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_PlainWriteFsyncRename)->Unit(benchmark::kMicrosecond);

// What every start must do before anything else: read and check the balancing document.
void BM_ReadBalancingDocument(benchmark::State& state) {
    const fs::path file = fs::path(BRACKENLY_ASSETS_DIR) / "data.json";
    for (auto _ : state) {
        core::data::StaticData out;
        if (auto error = core::data::StaticDataLoader::LoadFile(file, out)) state.SkipWithError(error->c_str());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ReadBalancingDocument)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    auto& gd = Game().gd();
    gd.Save(core::data::SaveMoment::Lifecycle);
    const core::data::v2::PersistentDataFile file(gd.SaveFilePath());
    for (auto _ : state) {
        auto loaded = file.Load(gd.persistentData);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_Offline365Days(benchmark::State& state) {
    auto& gd = Game().gd();
    const auto now = Game().runtime().clock.Now();
    for (auto _ : state) {
        gd.persistentData.playerData.lastActiveTime = now.AddDays(-365);
        benchmark::DoNotOptimize(OfflineProgress::CalculateIdleStateChanges(gd));
    }
    state.counters["offlineGold"] = gd.sessionData.offlineEarnings;
}
BENCHMARK(BM_Offline365Days)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orrivex::bench
