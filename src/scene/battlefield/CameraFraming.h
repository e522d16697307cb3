// Frames the battlefield for any window shape: the camera looks down at a fixed pitch at a point of
// the courtyard and stands as close as the window's width allows while the whole row of platform
// slots stays in view (a narrow window moves it back, and aims further up the courtyard so the grid
// fills the taller screen down to the buy button). Only the position moves: the zoom on a lost
// castle narrows the field of view and this keeps working from the field of view at start.
// The far end of the road stays below the interface's top bar: where the bar would hide it, the camera
// looks up a little less steeply, just enough that the point clears the bar.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orrivex::scene {

class CameraFraming : public engine::Component {
public:
    engine::Vec3 AimPoint{0.0f, -5.0f, -4.0f};
    float PitchDegrees = 26.0f;
    float MinDistance = 29.5f;
    // Half the width that must stay in view at the depth of WidthPoint (the wall's middle).
    float HalfWidth = 10.0f;
    engine::Vec3 WidthPoint{0.0f, 0.0f, 0.0f};
    // How far the aim moves along +z per unit the camera stands back beyond MinDistance.
    float AimShiftPerDistance = 0.9f;
    // The highest point that must show below the top bar (the enemy's head where it starts), the
    // elements of the bar, and the gap kept under the bar as a fraction of the screen's height.
    std::optional<engine::Vec3> FarPoint;
    std::vector<engine::Ref<engine::ui::RectTransform>> TopBar;
    float TopGap = 0.01f;
    // The least pitch the camera takes to keep the far point in view.
    float MinPitchDegrees = 16.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The point looked at, the camera's distance from it and its pitch for a screen aspect (width /
    // height) with the top `clearTop` of the screen's height taken by the top bar.
    engine::Vec3 AimFor(float aspect, float clearTop = 0.0f) const;
    float DistanceFor(float aspect, float clearTop = 0.0f) const;
    float PitchFor(float aspect, float clearTop = 0.0f) const;
    // The fraction of the screen's height the top bar takes now (0 without one), and with the gap
    // under it.
    float TopBarShare() const;
    float ClearTop() const;

private:
    void Apply();
    float MinDistanceAt(float pitch) const;
    engine::Vec3 AimAt(float aspect, float pitch) const;
    float DistanceAt(float aspect, float pitch) const;
    float fieldOfView_ = 60.0f;

    // What the camera was last framed for, and its placement's version after that.
    struct Inputs {
        float aspect = 0.0f;
        float fieldOfView = 0.0f;
        float pitch = 0.0f;
        float minDistance = 0.0f;
        float halfWidth = 0.0f;
        float aimShift = 0.0f;
        float clearTop = 0.0f;
        float minPitch = 0.0f;
        std::optional<engine::Vec3> farPoint;
        engine::Vec3 aimPoint{0.0f};
        engine::Vec3 widthPoint{0.0f};
        uint32_t placement = 0;
        bool operator==(const Inputs&) const = default;
    };
    bool framed_ = false;
    Inputs framedFor_;
};

} // namespace orrivex::scene
