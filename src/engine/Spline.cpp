/*
 * Lays a smooth curve through a list of points and lets callers move along it by distance.
 * SetPoints walks the curve once and fills two parallel tables, the curve parameter u and the
 * distance travelled at each sample. Lookups by distance turn it into u through these tables and
 * then evaluate the curve there, so the tables must always match the points.
 */
#include "engine/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrivex::engine {

Spline::Spline(std::vector<Vec3> points) { SetPoints(std::move(points)); }

void Spline::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    sampleU_.clear();
    cumulative_.clear();
    // Fewer than two points make no segment, and both tables stay empty.
    if (points_.size() < 2) return;
    sampleU_.push_back(0.0f);
    cumulative_.push_back(0.0f);
    Vec3 previous = points_.front();
    for (size_t s = 0; s + 1 < points_.size(); ++s) {
        float chord = glm::distance(points_[s], points_[s + 1]);
        // About one sample per 0.05 of chord: a chord of 1 gets 20, one of 0.2 is raised from 4 to
        // 8.
        int n = std::clamp(int(std::ceil(chord / 0.05f)), 8, 2048);
        // Starts at 1, since the segment's first point was already stored as the end of the one
        // before.
        for (int i = 1; i <= n; ++i) {
            float u = float(s) + float(i) / float(n);
            Vec3 p = Curve(u);
            sampleU_.push_back(u);
            // Sums straight steps, so the table never decreases, which the binary search in
            // DistanceToU relies on.
            cumulative_.push_back(cumulative_.back() + glm::distance(previous, p));
            previous = p;
        }
    }
}

// Needs at least two points. The whole part of u picks the segment and the rest the place in it:
// 2.25 is a quarter into the third. At the very end, u = 3 with three segments, s is held at 2 and
// f becomes 1.
Vec3 Spline::Curve(float u) const {
    const int segments = int(points_.size()) - 1;
    int s = std::clamp(int(std::floor(u)), 0, segments - 1);
    float f = std::clamp(u - float(s), 0.0f, 1.0f);
    const Vec3& p1 = points_[size_t(s)];
    const Vec3& p2 = points_[size_t(s) + 1];
    // The ends get a mirrored neighbour so the road starts and ends heading at its next point.
    Vec3 p0 = s > 0 ? points_[size_t(s) - 1] : 2.0f * p1 - p2;
    Vec3 p3 = s + 2 <= segments ? points_[size_t(s) + 2] : 2.0f * p2 - p1;

    // Knots spaced by the square root of the distances (centripetal); a floor keeps repeated points
    // from dividing by zero.
    auto knot = [](const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::distance(a, b)), 1e-4f); };
    float t0 = 0.0f, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    float t = t1 + (t2 - t1) * f;
    // Three rounds of linear blends between knots; f = 0 yields p1 and f = 1 yields p2, so
    // neighbouring segments meet at their shared point.
    Vec3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
    Vec3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
    Vec3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
    Vec3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
    Vec3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
    return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}

float Spline::DistanceToU(float distance) const {
    distance = std::clamp(distance, 0.0f, length());
    // Finds the first sample at or past the distance and blends from the one before. With samples
    // at distances 2 and 4 and u 0.5 and 0.75, distance 3 gives 0.625.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t i = size_t(it - cumulative_.begin());
    // Also taken when the table is empty, which keeps the line below from reading an empty
    // sampleU_.
    if (i == 0) return 0.0f;
    if (i >= cumulative_.size()) return sampleU_.back();
    float before = cumulative_[i - 1], after = cumulative_[i];
    float f = after > before ? (distance - before) / (after - before) : 0.0f;
    return sampleU_[i - 1] + (sampleU_[i] - sampleU_[i - 1]) * f;
}

Vec3 Spline::PositionAtDistance(float distance) const {
    if (points_.empty()) return Vec3(0.0f);
    if (points_.size() == 1) return points_.front();
    return Curve(DistanceToU(distance));
}

Vec3 Spline::DirectionAtDistance(float distance) const {
    if (length() <= 0.0f) return math::Forward;
    // At most half the length, so the upper bound of the clamp below stays above zero.
    const float step = std::min(0.05f, length() * 0.5f);
    // Near the ends the window slides inwards instead of shrinking: at distance 10 of 10 it spans
    // 9.95 to 10.
    float a = std::clamp(distance - step * 0.5f, 0.0f, length() - step);
    Vec3 d = PositionAtDistance(a + step) - PositionAtDistance(a);
    float len = glm::length(d);
    return len > 1e-6f ? d / len : math::Forward;
}

// The percent runs from 0 to 1: 0.25 of a length of 8 is 2.
float Spline::PercentToDistance(float percent) const { return std::clamp(percent, 0.0f, 1.0f) * length(); }

float Spline::DistanceToPercent(float distance) const {
    float total = length();
    return total > 0.0f ? std::clamp(distance / total, 0.0f, 1.0f) : 0.0f;
}

// Tries every sample, so the cost grows with the table and the result is a sample's distance, not
// a point between two. On a tie the earlier one wins; an empty table gives 0.
float Spline::NearestDistance(const Vec3& p) const {
    float best = 0.0f, bestDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < cumulative_.size(); ++i) {
        float d = glm::distance(Curve(sampleU_[i]), p);
        if (d < bestDist) {
            bestDist = d;
            best = cumulative_[i];
        }
    }
    return best;
}

} // namespace orrivex::engine
