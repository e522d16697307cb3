// The battlefield camera's zoom: when the castle falls it waits a second and narrows its field of view
// slowly onto the scene; a revive widens it back quickly to where it started.
#pragma once

#include "core/util/ListenerOwner.h"
#include "engine/Component.h"

namespace orrivex::engine {
class Camera;
}

namespace orrivex::battle {

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
    float ZoomInSpeed = 20.0f;   // degrees per second
    float ZoomOutSpeed = 120.0f; // degrees per second
    float ZoomInFov = 20.0f;
    float defaultFov = 60.0f;
    engine::RoutineHandle enemyZoomRoutine;
    engine::RoutineHandle resetZoomRoutine;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ZoomIn();
    engine::Routine ZoomOut();
    core::util::ListenerOwner listeners_;
};

} // namespace orrivex::battle
