#include "debug/soak/SoakMonitor.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentDataFile.h"
#include "engine/FileSystem.h"
#include "engine/GameTime.h"
#include "engine/Log.h"

#include <cmath>
#include <fstream>
#include <set>
#include <unistd.h>

namespace orrivex::debug {

using engine::Log;

void SoakMonitor::Update() {
    const float dt = engine::GameTime::Instance->unscaledDeltaTime;
    if (resumeNextFrame_) {
        resumeNextFrame_ = false;
        if (pauseApp) pauseApp(false);
    }
    untilPause_ += dt;
    if (pauseApp && untilPause_ >= options_.pauseInterval) {
        untilPause_ = 0.0f;
        ++pauses_;
        pauseApp(true);
        resumeNextFrame_ = true;
    }
    untilCheck_ += dt;
    if (untilCheck_ >= options_.checkInterval) {
        untilCheck_ = 0.0f;
        Check();
    }
    untilMemory_ += dt;
    if (untilMemory_ >= options_.memoryInterval) {
        untilMemory_ = 0.0f;
        Log::Info("Soak: {} checks, {} pauses, resident memory {} kB", checks_, pauses_, ResidentKilobytes());
    }
}

std::vector<std::string> SoakMonitor::BrokenRules() {
    std::vector<std::string> broken;
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return broken;
    const auto& player = gd->persistentData.playerData;
    if (!std::isfinite(player.playerGold) || player.playerGold < 0.0)
        broken.push_back("gold is " + std::to_string(player.playerGold));
    const int fullHealth = gd->staticData.playerData.baseCastleHealth;
    if (fullHealth > 0 && player.castleHealth > fullHealth)
        broken.push_back("castle health " + std::to_string(player.castleHealth) + " is above its full " +
                         std::to_string(fullHealth));
    std::set<int> taken;
    for (const auto& weapon : gd->persistentData.WeaponList) {
        if (!weapon) {
            broken.push_back("an empty ballista entry");
            continue;
        }
        if (!taken.insert(weapon->slotId).second)
            broken.push_back("two ballistas on slot " + std::to_string(weapon->slotId));
        const data::SlotData* slot = gd->GetSlotById(weapon->slotId);
        if (!slot) broken.push_back("a ballista on slot " + std::to_string(weapon->slotId) + ", which does not exist");
        else if (slot->level > player.playerLevel)
            broken.push_back("a ballista on slot " + std::to_string(weapon->slotId) + ", locked until level " +
                             std::to_string(slot->level));
    }
    return broken;
}

void SoakMonitor::Check() {
    ++checks_;
    for (const std::string& rule : BrokenRules()) Log::Error("Soak: {}", rule);
    CheckSaveFile();
}

void SoakMonitor::CheckSaveFile() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    const std::filesystem::path file = gd->SaveFilePath();
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec || written == lastSaveSeen_) return;
    lastSaveSeen_ = written;
    std::string error;
    auto text = engine::FileSystem::ReadText(file, &error);
    if (!text) {
        Log::Error("Soak: the saved game cannot be read: {}", error);
        return;
    }
    if (!data::v2::PersistentDataFile::FromText(*text, file.string(), gd->persistentData, error))
        Log::Error("Soak: the saved game does not load: {}", error);
}

long SoakMonitor::ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace orrivex::debug
