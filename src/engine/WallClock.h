// The wall clock: the local date-time and UTC that the game's daily rhythms follow.
// Either the real system clock (with an optional offset from --fake-now) or a clock that advances
// only with game time, as headless runs and tests use it.
#pragma once

#include "engine/DateTime.h"

namespace orrivex::engine {

class WallClock {
public:
    static inline WallClock* Instance = nullptr;

    enum class Mode { Real, GameDriven };

    WallClock();
    explicit WallClock(Mode mode);

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode);

    DateTime UtcNow() const;
    DateTime Now() const { return UtcNow().ToLocalTime(); }
    DateTime Today() const { return Now().Date(); }
    // 100 ns intervals since 1601-01-01 UTC.
    int64_t FileTimeUtcNow() const { return UtcNow().ToFileTimeUtc(); }

    // Moves the clock to this instant (a local value is converted); the mode is kept.
    void Set(DateTime when);
    // Game-driven clocks move only through this; a real clock ignores it.
    void Advance(double seconds);

private:
    static int64_t SystemUtcTicks();
    Mode mode_;
    int64_t baseUtcTicks_ = 0;  // GameDriven: current instant
    int64_t offsetTicks_ = 0;   // Real: added to the system clock
    double pendingSeconds_ = 0; // sub-tick remainder of Advance
};

} // namespace orrivex::engine
