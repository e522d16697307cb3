// Small shared helpers: splitting durations for the clocks on screen, the eased interpolation of
// counters and bars, the weighted draw of the daily wheel, distances measured in a square viewport,
// and the test whether the pointer is over the on-screen interface. Durations are in seconds.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <string>

namespace orrivex::core {

class Utils {
public:
    // The duration is truncated to whole seconds first.
    static int GetHoursOfTime(float d);
    static int GetMinutesOfTime(float d);
    static int GetSecondsOfTime(float d);
    // Two digits with a leading zero: 65 s gives "01" and "05".
    static std::string GetMinutesFormatted(float d);
    static std::string GetSecondsFormatted(float d);

    // Eases out: moves from start to end along sin(t * pi / 2), t clamped to 0..1.
    static float SinLerp(float start, float end, float t);

    // Draws r in 0..1 from the game's random source; see the overload for the choice itself.
    static int WeightedRandom(std::span<const float> weights);
    // The first index whose running sum of weights reaches r; -1 when r is above the total.
    static int WeightedRandom(std::span<const float> weights, float r);

    // Viewport points mapped to a square aspect, so horizontal and vertical offsets share one unit.
    static float CalculateViewportDistance(glm::vec2 a, glm::vec2 b, float w, float h);
    static glm::vec2 OffsetPointToSquareAspect(glm::vec3 pos, float w, float h);

    static bool IsTouchOverUi();

private:
    static int WholeSeconds(float d);
    static std::string TwoDigits(int value);
    static glm::vec2 ToSquareAspect(float x, float y, float w, float h);
};

} // namespace orrivex::core
