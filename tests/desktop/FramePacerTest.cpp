// The window's frame schedule on a fake clock: each frame's work is given, the clock moves by it and
// by the pacer's sleep (plus the oversleep a real sleep has), and the frames' start times are checked.
#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orrivex::desktop::test {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

constexpr Clock::duration kPeriod = microseconds(16667);

Clock::duration Periods(double n) { return std::chrono::duration_cast<Clock::duration>(kPeriod * n); }

// When each frame started, frame 0 at the schedule's start; `oversleep` is added to every sleep.
std::vector<Clock::duration> Play(const std::vector<double>& work, Clock::duration oversleep = {}) {
    const Clock::time_point zero{};
    FramePacer pacer;
    pacer.Start(zero);
    Clock::time_point now = zero;
    std::vector<Clock::duration> starts;
    for (const double w : work) {
        starts.push_back(now - zero);
        now += Periods(w);
        const Clock::time_point wake = pacer.Next(now, kPeriod);
        EXPECT_GE(wake, now);
        if (wake > now) now = wake + oversleep;
    }
    return starts;
}

std::vector<double> Repeat(const std::vector<double>& pattern, int times) {
    std::vector<double> work;
    for (int i = 0; i < times; ++i) work.insert(work.end(), pattern.begin(), pattern.end());
    return work;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Frames that take less than the period on average come at the target rate, although some of them
// are late: a late frame's lateness is made up by the frames after it, and the oversleep of a real
// sleep does not add up either.
TEST(FramePacerTest, HoldsTheRateWhenFramesAverageUnderThePeriod) {
    struct Case {
        std::string name;
        std::vector<double> work; // in periods
        Clock::duration oversleep;
    };
    const std::vector<Case> cases = {
        {"steady", Repeat({0.5}, 600), {}},
        {"steady, oversleeping", Repeat({0.5}, 600), microseconds(300)},
        {"every other frame late", Repeat({0.6, 1.3}, 300), {}},
        {"every other frame late, oversleeping", Repeat({0.6, 1.3}, 300), microseconds(300)},
        {"one in ten nearly two periods", Repeat({0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 1.9}, 60), {}},
        {"just under the period", Repeat({0.97, 1.02, 0.95, 1.04}, 150), microseconds(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto starts = Play(c.work, c.oversleep);
        const size_t n = starts.size() - 1;
        // Never more than a period off the schedule: starts[k] is within [k, k + 1] periods.
        for (size_t k = 0; k <= n; ++k) {
            ASSERT_GE(starts[k], kPeriod * int(k)) << "frame " << k;
            ASSERT_LE(starts[k], kPeriod * int(k + 1) + c.oversleep) << "frame " << k;
        }
        EXPECT_NEAR(Ms(starts[n]) / double(n), Ms(kPeriod), Ms(kPeriod) * 0.002);
    }
}

// A late frame is made up within the next frame when there is time for it; a frame more than a
// period behind starts the schedule again instead of being followed by a run of quick frames: over
// any k frames the starts span at least k - 1 periods.
TEST(FramePacerTest, CatchesUpWithinAPeriodAndNeverBursts) {
    struct Case {
        std::string name;
        double late;        // the work of frame 3, in periods; every other frame takes 0.1
        int backOnSchedule; // the first frame after it that starts on a period of the schedule
        double offset;      // the schedule's shift after it, in periods
    };
    const std::vector<Case> cases = {
        {"a little late", 1.2, 5, 0.0},         {"half a period late", 1.5, 5, 0.0},
        {"nearly a period late", 1.95, 6, 0.0}, {"more than a period late", 2.5, 4, 1.5},
        {"a long stall", 10.0, 4, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> work(40, 0.1);
        work[3] = c.late;
        const auto starts = Play(work);
        // Frames 0-3 on the schedule; frame 4 at once after the late one.
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(starts[size_t(k)], kPeriod * k);
        EXPECT_EQ(starts[4], kPeriod * 3 + Periods(c.late));
        // From backOnSchedule on, every frame a period after the one before, on the (shifted) schedule.
        for (size_t k = size_t(c.backOnSchedule); k < starts.size(); ++k)
            EXPECT_EQ(starts[k], kPeriod * int(k) + Periods(c.offset)) << "frame " << k;
        for (size_t j = 0; j < starts.size(); ++j)
            for (size_t k = j + 1; k < starts.size(); ++k)
                ASSERT_GE(starts[k] - starts[j], kPeriod * int(k - j - 1)) << "frames " << j << " to " << k;
    }
}

// Frames that always take longer than the period run back to back, each starting when the one
// before is shown: no sleep, and no attempt to make up what cannot be made up.
TEST(FramePacerTest, SlowFramesRunBackToBack) {
    const auto starts = Play(Repeat({1.4}, 50));
    for (size_t k = 1; k < starts.size(); ++k) EXPECT_EQ(starts[k] - starts[k - 1], Periods(1.4)) << "frame " << k;
}

} // namespace
} // namespace orrivex::desktop::test
