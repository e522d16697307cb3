// A smooth road through control points: a centripetal Catmull-Rom curve, which passes through every
// point and neither loops nor overshoots where points are unevenly spaced. Positions are looked up by
// distance along the road (through a table of arc lengths) or by the share of its length (0..1), so a
// follower moves at an even speed whatever the spacing of the points.
#pragma once

#include "engine/MathTypes.h"

#include <vector>

namespace orrivex::engine {

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<Vec3> points);

    void SetPoints(std::vector<Vec3> points);
    const std::vector<Vec3>& points() const { return points_; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // Clamped to the road: before its start is the start, past its end the end.
    Vec3 PositionAtDistance(float distance) const;
    // The unit direction of travel there (forward when the road has no length).
    Vec3 DirectionAtDistance(float distance) const;
    Vec3 PositionAtPercent(float percent) const { return PositionAtDistance(PercentToDistance(percent)); }
    float PercentToDistance(float percent) const;
    float DistanceToPercent(float distance) const;
    // The distance along the road of the point of the road nearest to `p` (to within a table step).
    float NearestDistance(const Vec3& p) const;

private:
    Vec3 Curve(float u) const; // u: segment index + fraction
    float DistanceToU(float distance) const;

    std::vector<Vec3> points_;
    // The arc length table: curve parameter and distance from the start at each sample. Samples are
    // about a twentieth of a unit apart, so even in a tight bend a walker's steps stay even.
    std::vector<float> sampleU_;
    std::vector<float> cumulative_;
};

} // namespace orrivex::engine
