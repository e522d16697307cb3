// Watches a long unattended run: every game-second it checks what must always hold of the saved game
// (SaveRules: gold finite and never negative, at most one ballista per slot, every ballista on an
// existing slot that is unlocked, castle health within its full value, ...), reloads the file after
// every save to prove it loadable and keeping the same rules, and logs the process's memory every ten game-minutes. A broken rule is an error line in
// the log, which is what the soak script looks for. It also pauses and resumes the app every few
// game-minutes through the runtime's pause path, as a player switching apps would.
#pragma once

#include "engine/Component.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orrivex::debug {

class SoakMonitor : public engine::Component {
public:
    struct Options {
        float checkInterval = 1.0f;
        float pauseInterval = 180.0f;
        float memoryInterval = 600.0f;
    };

    SoakMonitor() = default;
    explicit SoakMonitor(Options options) : options_(options) {}

    // Goes through the app's real pause path (the runtime delivers OnApplicationPause to every
    // component); set by the scene.
    std::function<void(bool paused)> pauseApp;

    void Update() override;

    // What is wrong with the current saved game and session; empty when all holds.
    static std::vector<std::string> BrokenRules();
    // Resident memory of this process in kB (0 where it cannot be read).
    static long ResidentKilobytes();

    int checks() const { return checks_; }
    int pauses() const { return pauses_; }

private:
    void Check();
    void CheckSaveFile();

    Options options_;
    float untilCheck_ = 0.0f;
    float untilPause_ = 0.0f;
    float untilMemory_ = 0.0f;
    bool resumeNextFrame_ = false;
    int checks_ = 0;
    int pauses_ = 0;
    std::filesystem::file_time_type lastSaveSeen_{};
};

} // namespace orrivex::debug
