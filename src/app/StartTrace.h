// Where the start of a run goes: with --verbose, each stage of the start is a log line with the time
// since the program began and the thread it ran on, "Start: <stage> at <ms> ms (<thread>)", up to the
// first frame shown. Stages are marked from any thread; without --verbose a mark costs one branch.
#pragma once

#include <atomic>
#include <chrono>
#include <string_view>

namespace orrivex::app {

class StartTrace {
public:
    using Clock = std::chrono::steady_clock;

    // The moment the run began and whether its stages are logged.
    static void Begin(Clock::time_point started, bool enabled);
    // Logs `stage` with the time since Begin, on `thread` ("main", "scene", ...).
    static void Mark(std::string_view stage, std::string_view thread = "main");
    static double MillisecondsSinceStart();

private:
    static inline std::atomic<bool> enabled_{false};
    static inline Clock::time_point started_{};
};

} // namespace orrivex::app
