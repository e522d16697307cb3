/*
 * Turns two castle events into routines that move the camera's field of view a little each frame.
 * Start records the resting view and registers both listeners; after that the two routine handles
 * tell what is running. ZoomIn and ZoomOut write the same field, so a reset stops both before it
 * starts widening.
 */
#include "battle/castle/CameraController.h"

#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Camera.h"
#include "engine/GameTime.h"
#include "engine/Scene.h"

#include <algorithm>

namespace orrivex::battle {

using namespace engine;

void CameraController::Start() {
    if (!Camera.Get()) Camera = GetComponent<engine::Camera>();
    if (engine::Camera* cam = Camera.Get()) defaultFov = cam->fieldOfView;
    core::util::EventManager::AddListener(core::util::EventName::CastleHealthDepleted, listeners_, [this] {
        // Every update that leaves the castle lost says so again; the zoom already under way carries on.
        if (!scene().routines().IsRunning(enemyZoomRoutine)) enemyZoomRoutine = StartRoutine(ZoomIn());
    });
    core::util::EventManager::AddListener(core::util::EventName::ResetCastleHealth, listeners_, [this] {
        // Stopping the zoom-in also cancels its opening second of waiting, so a quick revive is
        // not followed by a late narrowing.
        StopRoutine(enemyZoomRoutine);
        StopRoutine(resetZoomRoutine);
        resetZoomRoutine = StartRoutine(ZoomOut());
    });
}

void CameraController::OnDestroy() { listeners_.Release(); }

Routine CameraController::ZoomIn() {
    co_await WaitSeconds(1.0f);
    if (!Camera.Get()) co_return;
    float v = Camera->fieldOfView;
    while (v > ZoomInFov) {
        // The clamp ends the zoom exactly at ZoomInFov: from 60 down to 20 at 20 degrees a second
        // takes two seconds.
        v = std::max(v - ZoomInSpeed * GameTime::Instance->deltaTime, ZoomInFov);
        if (engine::Camera* cam = Camera.Get()) cam->fieldOfView = v;
        co_await NextFrame();
    }
}

Routine CameraController::ZoomOut() {
    if (!Camera.Get()) co_return;
    float v = Camera->fieldOfView;
    while (v < defaultFov) {
        v = std::min(v + ZoomOutSpeed * GameTime::Instance->deltaTime, defaultFov);
        if (engine::Camera* cam = Camera.Get()) cam->fieldOfView = v;
        co_await NextFrame();
    }
}

} // namespace orrivex::battle
