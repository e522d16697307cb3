/*
 * Tells the time either as the system clock plus an offset or as a stored instant that Advance
 * moves. Set writes both forms, so the same instant holds in whichever mode is active.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cmath>

namespace orrivex::engine {

WallClock::WallClock() : WallClock(Mode::Real) {}

WallClock::WallClock(Mode mode) : mode_(mode), baseUtcTicks_(SystemUtcTicks()) {}

int64_t WallClock::SystemUtcTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

void WallClock::SetMode(Mode mode) {
    if (mode == mode_) return;
    // Read under the old mode, so that the switch carries the current instant over without a jump.
    int64_t now = UtcNow().Ticks();
    mode_ = mode;
    Set(DateTime(now, DateTimeKind::Utc));
}

DateTime WallClock::UtcNow() const {
    if (mode_ == Mode::Real) return DateTime(SystemUtcTicks() + offsetTicks_, DateTimeKind::Utc);
    return DateTime(baseUtcTicks_, DateTimeKind::Utc);
}

void WallClock::Set(DateTime when) {
    int64_t utc = when.ToUniversalTime().Ticks();
    baseUtcTicks_ = utc;
    offsetTicks_ = utc - SystemUtcTicks();
    pendingSeconds_ = 0;
}

void WallClock::Advance(double seconds) {
    if (mode_ != Mode::GameDriven || !(seconds > 0)) return;
    // Fractions of a tick are carried over: 2.75 pending ticks move the clock by 2 and leave 0.75.
    pendingSeconds_ += seconds * double(TimeSpan::TicksPerSecond);
    double whole = std::floor(pendingSeconds_);
    baseUtcTicks_ += int64_t(whole);
    pendingSeconds_ -= whole;
}

} // namespace orrivex::engine
