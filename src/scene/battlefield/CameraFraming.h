// Frames the battlefield for any window shape: the camera looks down at a fixed pitch at a point of
// the courtyard and stands as close as the window's width allows while the whole row of platform
// slots stays in view (a narrow window moves it back, and aims further up the courtyard so the grid
// fills the taller screen down to the buy button). Only the position moves: the zoom on a lost
// castle narrows the field of view and this keeps working from the field of view at start.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"

#include <cstdint>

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

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The point looked at and the camera's distance from it for a screen aspect (width / height).
    engine::Vec3 AimFor(float aspect) const;
    float DistanceFor(float aspect) const;

private:
    void Apply();
    float fieldOfView_ = 60.0f;

    // What the camera was last framed for, and its placement's version after that.
    struct Inputs {
        float aspect = 0.0f;
        float fieldOfView = 0.0f;
        float pitch = 0.0f;
        float minDistance = 0.0f;
        float halfWidth = 0.0f;
        float aimShift = 0.0f;
        engine::Vec3 aimPoint{0.0f};
        engine::Vec3 widthPoint{0.0f};
        uint32_t placement = 0;
        bool operator==(const Inputs&) const = default;
    };
    bool framed_ = false;
    Inputs framedFor_;
};

} // namespace orrivex::scene
