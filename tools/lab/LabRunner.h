// Runs a plan's runs as separate processes of the real game binary, a few at a time: each headless,
// played by the built-in player in fixed 1/60 s frames, in a folder of its own under the output
// folder (run-NNNN/: run.json with the run and how it ended, samples.jsonl, the game's data folder,
// its stdout and stderr). It shows a progress line while it works and names every run that crashed,
// failed, stalled or stopped short with its seed and its folder, which is kept as it was.
#pragma once

#include "LabPlan.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::tools::lab {

struct RunnerOptions {
    std::filesystem::path game;
    std::filesystem::path out;
    int jobs = 1;
    std::optional<std::vector<std::pair<int, int>>> only;
    // Wall seconds a run may go without a new sample before it counts as hung and is killed.
    double stallSeconds = 300;
    // Runs again those already finished well in the output folder.
    bool force = false;
};

struct RunResult {
    RunSpec spec;
    std::string status; // "ok", "crashed", "failed", "stalled", "incomplete", "interrupted", "not started"
    std::string detail; // for the report: "signal 11 (Segmentation fault)", "exit code 1", ...
    int exitCode = -1;
    int signal = 0;
    double wallSeconds = 0;
    int samples = 0;
    double gameSeconds = 0; // the last sample's time
    int errorLines = 0;     // "[error]" lines in the game's log
    bool skipped = false;   // finished well by an earlier call
    std::filesystem::path dir;
};

// Folder of a run under the output folder.
std::filesystem::path RunFolder(const std::filesystem::path& out, int id);

// Returns the results of the runs the slice takes, in plan order. The progress line and the problem
// lines go to stderr.
std::vector<RunResult> RunPlan(const std::vector<RunSpec>& runs, const RunnerOptions& options);

} // namespace orrivex::tools::lab
