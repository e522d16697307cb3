#include "scene/battlefield/CameraFraming.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene {

using namespace engine;

namespace {

Vec3 Direction(float pitchDegrees) {
    const float p = glm::radians(pitchDegrees);
    return Vec3(0.0f, -std::sin(p), std::cos(p));
}

} // namespace

void CameraFraming::Awake() {
    if (const auto* camera = GetComponent<Camera>()) fieldOfView_ = camera->fieldOfView;
    Apply();
}

void CameraFraming::Start() {
    if (const auto* camera = GetComponent<Camera>()) fieldOfView_ = camera->fieldOfView;
    Apply();
}

void CameraFraming::LateUpdate() { Apply(); }

namespace {

float Distance(const Vec3& aim, const Vec3& widthPoint, const Vec3& dir, float tanHalfWidth, float halfWidth,
               float minimum) {
    return std::max(minimum, halfWidth / tanHalfWidth - glm::dot(widthPoint - aim, dir));
}

} // namespace

Vec3 CameraFraming::AimFor(float aspect) const {
    const Vec3 dir = Direction(PitchDegrees);
    const float tanHalfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f) * std::max(aspect, 0.05f);
    const float back = Distance(AimPoint, WidthPoint, dir, tanHalfWidth, HalfWidth, MinDistance) - MinDistance;
    return AimPoint + Vec3(0.0f, 0.0f, back * AimShiftPerDistance);
}

float CameraFraming::DistanceFor(float aspect) const {
    const Vec3 dir = Direction(PitchDegrees);
    const float tanHalfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f) * std::max(aspect, 0.05f);
    return Distance(AimFor(aspect), WidthPoint, dir, tanHalfWidth, HalfWidth, MinDistance);
}

void CameraFraming::Apply() {
    const auto* camera = GetComponent<Camera>();
    if (!camera) return;
    // The framing moves only with the window's shape or its own settings, or when something else
    // moved the camera.
    const Inputs now{camera->aspect(),    fieldOfView_, PitchDegrees, MinDistance,          HalfWidth,
                     AimShiftPerDistance, AimPoint,     WidthPoint,   transform().version()};
    if (framed_ && now == framedFor_) return;
    const Vec3 dir = Direction(PitchDegrees);
    const Vec3 aim = AimFor(camera->aspect());
    const Vec3 position = aim - dir * DistanceFor(camera->aspect());
    if (transform().position() != position) {
        transform().SetPosition(position);
        transform().LookAt(aim);
        (void)transform().position(); // read, so that the next move by anyone bumps the version again
    }
    framed_ = true;
    framedFor_ = now;
    framedFor_.placement = transform().version();
}

} // namespace orrivex::scene
