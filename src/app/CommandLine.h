// The program's command line: parsed into AppOptions, or one clear line saying what is wrong.
#pragma once

#include "engine/DateTime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::app {

struct AppOptions {
    std::filesystem::path dataDir;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<float> fixedDt;
    bool realtime = false;
    std::optional<engine::DateTime> fakeNow; // local
    std::filesystem::path settingsFile;
    bool autoplay = false;
    bool soak = false;
    std::filesystem::path screenshot;
    std::string scene = "game";
    std::optional<uint32_t> seed;
    bool showVersion = false;
    bool verbose = false; // the info log on the console too, not only in brackenly.log
    // The balance lab's options: another balancing document, the per-minute samples file, and A/B
    // groups forced for this run (test name and group).
    std::filesystem::path dataFile;
    std::filesystem::path samplesFile;
    std::vector<std::pair<std::string, int>> abGroups;
};

struct ParseOutcome {
    enum Kind { Run, Exit } kind = Run;
    int exitCode = 0;
    std::string output; // help or version text for stdout, or the error line for stderr
    AppOptions options;
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv, const std::string& versionText);

// $XDG_DATA_HOME/brackenly, or ~/.local/share/brackenly.
std::filesystem::path DefaultDataDir();

} // namespace orrivex::app
