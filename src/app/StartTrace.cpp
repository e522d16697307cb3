/*
 * Keeps one start moment and one switch for the whole process: Begin stores them, and Mark reads
 * them from whichever thread reaches a stage.
 */
#include "app/StartTrace.h"

#include "engine/Log.h"

namespace orrivex::app {

void StartTrace::Begin(Clock::time_point started, bool enabled) {
    // Stored before enabled_: a thread that sees the atomic flag set in Mark then also sees this
    // plain, non-atomic time.
    started_ = started;
    enabled_ = enabled;
}

double StartTrace::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
}

void StartTrace::Mark(std::string_view stage, std::string_view thread) {
    if (!enabled_) return;
    engine::Log::Info("Start: {} at {:.1f} ms ({})", stage, MillisecondsSinceStart(), thread);
}

} // namespace orrivex::app
