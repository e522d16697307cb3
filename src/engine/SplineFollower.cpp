/*
 * Keeps a distance along a shared road and turns it into a placement of the object. Update feeds
 * frame time to Advance, which moves the distance, places the object and then tells the listeners;
 * Restart and the setters go through SetDistance, so they place it at once too. endSent_ holds a
 * stopping follower at the end until a move to a place short of the end clears it.
 */
#include "engine/SplineFollower.h"

#include "engine/GameTime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine {

void SplineFollower::Restart(float startPercent) {
    follow = true;
    endSent_ = false;
    SetPercent(startPercent);
}

void SplineFollower::SetDistance(float d) {
    float length = spline ? spline->length() : 0.0f;
    distance_ = std::clamp(d, 0.0f, length);
    if (distance_ < length) endSent_ = false;
    Place();
}

void SplineFollower::SetPercent(float p) { SetDistance(spline ? spline->PercentToDistance(p) : 0.0f); }

float SplineFollower::percent() const { return spline ? spline->DistanceToPercent(distance_) : 0.0f; }

bool SplineFollower::AtEnd() const { return spline && distance_ >= spline->length(); }

int SplineFollower::AddEndListener(std::function<void()> listener) {
    endListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SplineFollower::RemoveEndListener(int id) {
    std::erase_if(endListeners_, [id](const auto& l) { return l.first == id; });
}

void SplineFollower::Update() {
    if (GameTime::Instance) Advance(GameTime::Instance->deltaTime);
}

void SplineFollower::Advance(float dt) {
    if (!follow || !spline || dt <= 0.0f) return;
    const float length = spline->length();
    if (endMode == EndMode::Stop && endSent_) return;
    distance_ += followSpeed * dt;
    if (distance_ >= length) {
        if (endMode == EndMode::Loop && length > 0.0f) {
            // The overshoot carries into the next lap: on a road of 10, a distance of 10.5 becomes
            // 0.5. A step that spans several laps still calls the listeners once.
            distance_ = std::fmod(distance_, length);
            Place();
            ReachedEnd();
            return;
        }
        // State is settled before the listeners run, so a Restart from one of them is not
        // overwritten afterwards.
        distance_ = length;
        Place();
        endSent_ = true;
        ReachedEnd();
        return;
    }
    distance_ = std::max(distance_, 0.0f);
    Place();
}

void SplineFollower::Place() {
    if (!spline || spline->points().empty()) return;
    Vec3 at = spline->PositionAtDistance(distance_);
    if (applyRotation)
        transform().SetPositionAndRotation(at, math::LookRotation(spline->DirectionAtDistance(distance_)));
    else transform().SetPosition(at);
}

void SplineFollower::ReachedEnd() {
    // A listener may restart this follower or add and remove listeners.
    auto listeners = endListeners_;
    // Checked before each call, since a listener may bring about the end of this follower.
    Ref<SplineFollower> self(this);
    for (auto& [id, listener] : listeners) {
        if (!self) return;
        if (listener) listener();
    }
}

} // namespace orrivex::engine
