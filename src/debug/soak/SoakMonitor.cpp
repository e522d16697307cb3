/*
 * Three timers run on the unscaled frame time: one pauses the app, one checks the saved game, one
 * logs memory use. A check tests the saved data in memory first, then loads the save file again if
 * its write time has changed; both go through SaveRules. Broken rules become error lines in the
 * log and the run carries on.
 */
#include "debug/soak/SoakMonitor.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentDataFile.h"
#include "core/rules/SaveRules.h"
#include "engine/FileSystem.h"
#include "engine/GameTime.h"
#include "engine/Log.h"

#include <fstream>
#include <unistd.h>

namespace orrivex::debug {

using core::GameDataController;
using core::SaveRules;

using engine::Log;

void SoakMonitor::Update() {
    const float dt = engine::GameTime::Instance->unscaledDeltaTime;
    // Ends the pause begun by the previous Update, so a pause lasts from one Update to the next.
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
        // Starting from zero drops the overshoot: after a 5-second frame with a 1-second interval,
        // one check runs, not five.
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
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return {};
    return SaveRules::BrokenRules(gd->Saved(), gd->staticData);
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
    // Noted before the file is read, so a bad file is reported once per write, not at each check.
    lastSaveSeen_ = written;
    std::string error;
    auto text = engine::FileSystem::ReadText(file, &error);
    if (!text) {
        Log::Error("Soak: the saved game cannot be read: {}", error);
        return;
    }
    auto saved = core::data::v2::PersistentDataFile::FromText(*text, file.string(), gd->Saved(), error);
    if (!saved) {
        Log::Error("Soak: the saved game does not load: {}", error);
        return;
    }
    // The file itself must keep the rules too: the same check the save tool runs on it.
    for (const std::string& rule : SaveRules::BrokenRules(*saved, gd->staticData))
        Log::Error("Soak: the saved game on disk: {}", rule);
}

long SoakMonitor::ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts in pages: 5000 resident pages of 4096 bytes give 5000 * 4 = 20000 kB.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace orrivex::debug
