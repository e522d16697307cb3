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

float CameraFraming::MinDistanceAt(float pitch) const {
    // A flatter look leaves the wall as far from the camera as at the set pitch, so it shows as big.
    const Vec3 toWall = WidthPoint - AimPoint;
    return MinDistance + glm::dot(toWall, Direction(PitchDegrees)) - glm::dot(toWall, Direction(pitch));
}

Vec3 CameraFraming::AimAt(float aspect, float pitch) const {
    const Vec3 dir = Direction(pitch);
    const float tanHalfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f) * std::max(aspect, 0.05f);
    const float minimum = MinDistanceAt(pitch);
    const float back = Distance(AimPoint, WidthPoint, dir, tanHalfWidth, HalfWidth, minimum) - minimum;
    return AimPoint + Vec3(0.0f, 0.0f, back * AimShiftPerDistance);
}

float CameraFraming::DistanceAt(float aspect, float pitch) const {
    const Vec3 dir = Direction(pitch);
    const float tanHalfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f) * std::max(aspect, 0.05f);
    return Distance(AimAt(aspect, pitch), WidthPoint, dir, tanHalfWidth, HalfWidth, MinDistanceAt(pitch));
}

float CameraFraming::PitchFor(float aspect, float clearTop) const {
    if (!FarPoint || clearTop <= 0.0f) return PitchDegrees;
    const float tanHalfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // How high on the screen the far point stands for a pitch (1 at the top edge, -1 at the bottom).
    const auto height = [&](float pitch) {
        const Vec3 dir = Direction(pitch);
        const float p = glm::radians(pitch);
        const Vec3 up(0.0f, std::cos(p), std::sin(p));
        const Vec3 v = *FarPoint - (AimAt(aspect, pitch) - dir * DistanceAt(aspect, pitch));
        const float depth = glm::dot(v, dir);
        if (depth <= 0.0f) return 2.0f;
        return glm::dot(v, up) / depth / tanHalfHeight;
    };
    const float limit = 1.0f - 2.0f * clearTop;
    const float lowest = std::min(MinPitchDegrees, PitchDegrees);
    if (height(PitchDegrees) <= limit) return PitchDegrees;
    if (height(lowest) > limit) return lowest;
    // The point climbs the screen as the camera looks down more steeply: the steepest pitch that
    // keeps it low enough, to a hundredth of a degree.
    float clear = lowest, hidden = PitchDegrees;
    while (hidden - clear > 0.01f) {
        const float mid = 0.5f * (clear + hidden);
        (height(mid) <= limit ? clear : hidden) = mid;
    }
    return clear;
}

Vec3 CameraFraming::AimFor(float aspect, float clearTop) const { return AimAt(aspect, PitchFor(aspect, clearTop)); }

float CameraFraming::DistanceFor(float aspect, float clearTop) const {
    return DistanceAt(aspect, PitchFor(aspect, clearTop));
}

float CameraFraming::TopBarShare() const {
    const auto* camera = GetComponent<Camera>();
    if (!camera || TopBar.empty() || camera->pixelHeight() <= 0) return 0.0f;
    const float screenHeight = float(camera->pixelHeight());
    float lowest = screenHeight;
    for (const auto& element : TopBar)
        if (const engine::ui::RectTransform* rect = element.Get()) lowest = std::min(lowest, rect->WorldRect().y);
    return std::clamp((screenHeight - lowest) / screenHeight, 0.0f, 1.0f);
}

float CameraFraming::ClearTop() const {
    const float share = TopBarShare();
    return share > 0.0f ? share + TopGap : 0.0f;
}

void CameraFraming::Apply() {
    const auto* camera = GetComponent<Camera>();
    if (!camera) return;
    // The framing moves only with the window's shape or its own settings, or when something else
    // moved the camera.
    const Inputs now{camera->aspect(), fieldOfView_,    PitchDegrees, MinDistance, HalfWidth,  AimShiftPerDistance,
                     ClearTop(),       MinPitchDegrees, FarPoint,     AimPoint,    WidthPoint, transform().version()};
    if (framed_ && now == framedFor_) return;
    const float pitch = PitchFor(now.aspect, now.clearTop);
    const Vec3 dir = Direction(pitch);
    const Vec3 aim = AimAt(now.aspect, pitch);
    const Vec3 position = aim - dir * DistanceAt(now.aspect, pitch);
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
