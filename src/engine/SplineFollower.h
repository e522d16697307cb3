// Moves its object along a Spline at a speed in world units per second, turned to face the way it
// goes. The road is shared (the enemy and the boss aura run along the same one), the position on it is
// each follower's own. Restart puts the object at the start and runs; clearing `follow` stops it where
// it is. Reaching the end calls the end listeners once; a looping follower starts over and calls them
// at every lap.
#pragma once

#include "engine/Component.h"
#include "engine/Spline.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orrivex::engine {

class SplineFollower : public Component {
public:
    enum class EndMode { Stop, Loop };

    std::shared_ptr<const Spline> spline;
    float followSpeed = 1.0f; // world units per second of scaled game time
    bool follow = true;       // the running flag
    EndMode endMode = EndMode::Stop;
    bool applyRotation = true;

    // Back to `startPercent` of the road, placed there at once, and running.
    void Restart(float startPercent = 0.0f);
    // Moves to a place on the road without changing `follow`.
    void SetDistance(float distance);
    void SetPercent(float percent);
    float distance() const { return distance_; }
    float percent() const;
    bool AtEnd() const;

    int AddEndListener(std::function<void()> listener);
    void RemoveEndListener(int id);

    // Moves on by `dt` seconds if following; the per-frame call does this.
    void Advance(float dt);
    void Update() override;

private:
    void Place();
    void ReachedEnd();

    float distance_ = 0.0f;
    bool endSent_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, std::function<void()>>> endListeners_;
};

} // namespace orrivex::engine
