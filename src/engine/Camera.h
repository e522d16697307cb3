// A perspective camera looking along its object's forward (+z): conversions between world, viewport
// (0..1, origin bottom left, z = distance in front of the camera) and screen pixels, and rays through
// screen points.
#pragma once

#include "engine/Component.h"
#include "engine/Physics.h"

namespace orrivex::engine {

struct Screen;

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vec4 backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};
    int depth = 0;
    int cullingMask = -1;

    // The enabled camera tagged "MainCamera", or null.
    static Camera* Main(const Scene& scene);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    Mat4 ViewMatrix() const;
    // Clip space for GL (depth -1..1), left-handed view space.
    Mat4 ProjectionMatrix() const;

    // Overrides the screen it reads its size from (tests, off-screen views).
    void SetScreen(const Screen* screen) { screen_ = screen; }

private:
    const Screen& screen() const;
    const Screen* screen_ = nullptr;
};

} // namespace orrivex::engine
