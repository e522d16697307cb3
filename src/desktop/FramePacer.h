// The schedule of frames where the display does not pace them (no vsync, or a virtual display that
// ignores it). Each frame is due one period after the frame before was due, not one period after it
// was shown: a frame that comes in a little late is made up by the next ones starting at once, so the
// rate holds at the target whenever frames take less than the period on average. Only a frame more
// than a period behind its due time starts the schedule again from the moment it is shown, so that a
// stall (a load, a hidden window, a slow start) is followed by the next frame one period later, never
// by a run of frames drawn back to back to catch up. The game's frame time stays the real time
// between frames; the pacer only decides how long to sleep.
#pragma once

#include <chrono>

namespace orrivex::desktop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The schedule starts at `now`: the first frame is due one period later.
    void Start(Clock::time_point now) { due_ = now; }

    // A frame has been shown at `now`: the moment to sleep until before the next one starts (`now`
    // itself when it should start at once). A period that is not positive paces nothing.
    Clock::time_point Next(Clock::time_point now, Clock::duration period) {
        if (period <= Clock::duration::zero()) return due_ = now;
        due_ += period;
        if (now - due_ > period) due_ = now; // too far behind to catch up: start again from here
        return due_ > now ? due_ : now;
    }

    // When the frame just shown was due.
    Clock::time_point due() const { return due_; }

private:
    Clock::time_point due_{};
};

} // namespace orrivex::desktop
