/*
 * Exercises the shared helpers for splitting durations, easing, weighted choice, viewport geometry
 * and touch detection. Most are pure functions checked against fixed values. Random drawing and
 * touch detection instead depend on global Instance pointers, which their tests set to local
 * objects and clear again before those objects go out of scope.
 */
#include "core/util/UiPointerProbe.h"
#include "core/util/Utils.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using orrivex::core::Utils;

TEST(Utils, SplitsDurationsIntoHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        int h, m, s;
        const char* mm;
        const char* ss;
    };
    // Fractions are cut, so 59.99 shows 59 seconds. Hours do not wrap at a day: 90061.7 is 25 *
    // 3600 + 60 + 1, giving 25, 1 and 1. Negative input truncates toward zero, so each part of -65
    // carries its own sign.
    const Case cases[] = {
        {0, 0, 0, 0, "00", "00"},       {65, 0, 1, 5, "01", "05"},   {59.99f, 0, 0, 59, "00", "59"},
        {3599, 0, 59, 59, "59", "59"},  {3600, 1, 0, 0, "00", "00"}, {90061.7f, 25, 1, 1, "01", "01"},
        {-65, 0, -1, -5, "-01", "-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::GetHoursOfTime(c.seconds), c.h) << c.seconds;
        EXPECT_EQ(Utils::GetMinutesOfTime(c.seconds), c.m) << c.seconds;
        EXPECT_EQ(Utils::GetSecondsOfTime(c.seconds), c.s) << c.seconds;
        EXPECT_EQ(Utils::GetMinutesFormatted(c.seconds), c.mm) << c.seconds;
        EXPECT_EQ(Utils::GetSecondsFormatted(c.seconds), c.ss) << c.seconds;
    }
}

TEST(Utils, DurationsBeyondIntSaturateInsteadOfOverflowing) {
    // The seconds are capped at the largest int before dividing, which gives 596523 hours. NaN
    // counts as zero.
    EXPECT_EQ(Utils::GetHoursOfTime(1e20f), 2147483647 / 3600);
    EXPECT_EQ(Utils::GetSecondsOfTime(std::nanf("")), 0);
}

TEST(Utils, SinLerpEasesOutAndClampsTheFactor) {
    EXPECT_FLOAT_EQ(Utils::SinLerp(10, 20, 0), 10);
    EXPECT_FLOAT_EQ(Utils::SinLerp(10, 20, 1), 20);
    // The factor is scaled by pi / 2 before the sine is taken, so 1/3 becomes 30 degrees and
    // yields 0.5.
    EXPECT_FLOAT_EQ(Utils::SinLerp(0, 1, 1.0f / 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Utils::SinLerp(0, 1, -1), 0);
    EXPECT_FLOAT_EQ(Utils::SinLerp(0, 1, 3), 0); // sin of 3 pi / 2 is -1, clamped
}

TEST(Utils, WeightedRandomPicksTheFirstIndexWhoseRunningSumReachesTheDraw) {
    const std::array<float, 2> halves{0.5f, 0.5f};
    EXPECT_EQ(Utils::WeightedRandom(halves, 0.5f), 0);
    EXPECT_EQ(Utils::WeightedRandom(halves, 0.0f), 0);
    EXPECT_EQ(Utils::WeightedRandom(halves, 0.50001f), 1);
    EXPECT_EQ(Utils::WeightedRandom(halves, 1.0f), 1);

    const std::array<float, 3> skewed{0.0f, 0.25f, 0.25f};
    EXPECT_EQ(Utils::WeightedRandom(skewed, 0.0f), 0); // a zero weight still wins a draw of exactly 0
    EXPECT_EQ(Utils::WeightedRandom(skewed, 0.1f), 1);
    // The weights add up to 0.5 and are not normalised, so a draw of 0.75 is never reached and no
    // index is chosen.
    EXPECT_EQ(Utils::WeightedRandom(skewed, 0.75f), -1);
    EXPECT_EQ(Utils::WeightedRandom(std::span<const float>{}, 0.0f), -1);
}

TEST(Utils, WeightedRandomDrawsFromTheSeededSource) {
    orrivex::engine::Random random(42);
    orrivex::engine::Random::Instance = &random;
    const std::array<float, 4> quarters{0.25f, 0.25f, 0.25f, 0.25f};
    std::array<int, 4> hits{};
    for (int i = 0; i < 4000; ++i) {
        int k = Utils::WeightedRandom(quarters);
        // Stops the test before a result of -1 could index outside hits.
        ASSERT_GE(k, 0);
        ++hits[k];
    }
    // The standard deviation of each count is about 27, so 150 leaves a wide margin.
    for (int h : hits) EXPECT_NEAR(h, 1000, 150);
    orrivex::engine::Random::Instance = nullptr;

    // With no random source set, the draw fails with -1 and logs exactly one error.
    orrivex::engine::LogCapture log;
    EXPECT_EQ(Utils::WeightedRandom(quarters), -1);
    EXPECT_EQ(log.Count(orrivex::engine::LogLevel::Error), 1);
}

TEST(Utils, ViewportDistanceMeasuresBothAxesInTheSameUnit) {
    // A 1080 x 1920 portrait viewport: a horizontal step of the full width is 1080/1920 of a vertical one.
    const float w = 1080, h = 1920;
    // The expected distance is 0.5625, since x is scaled by width / height while y keeps its unit.
    EXPECT_FLOAT_EQ(Utils::CalculateViewportDistance({0, 0}, {1, 0}, w, h), w / h);
    EXPECT_FLOAT_EQ(Utils::CalculateViewportDistance({0.5f, 0}, {0.5f, 1}, w, h), 1.0f);
    EXPECT_FLOAT_EQ(Utils::CalculateViewportDistance({0, 0}, {1, 1}, w, h), std::hypot(w / h, 1.0f));

    // Scaling works around the middle of the x axis, so x = 0.5 stays put. The third component is
    // dropped.
    glm::vec2 centre = Utils::OffsetPointToSquareAspect({0.5f, 0.25f, 7.0f}, w, h);
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.25f);
}

namespace {
struct FakeProbe : orrivex::core::UiPointerProbe {
    bool over = false;
    bool IsPointerOverUi() const override { return over; }
};
} // namespace

TEST(Utils, TouchIsOverTheInterfaceOnlyWhenTheToolkitSaysSo) {
    // Without a probe installed the answer is false, not a crash on the null Instance.
    EXPECT_FALSE(Utils::IsTouchOverUi());
    FakeProbe probe;
    orrivex::core::UiPointerProbe::Instance = &probe;
    EXPECT_FALSE(Utils::IsTouchOverUi());
    probe.over = true;
    EXPECT_TRUE(Utils::IsTouchOverUi());
    orrivex::core::UiPointerProbe::Instance = nullptr;
}
