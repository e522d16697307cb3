/*
 * Converts points between world, viewport and screen pixels, and builds rays and the view and
 * projection matrices. World and viewport points pass through the object's frame and the tangent
 * of half the vertical field of view, and the pixel versions scale by the screen size on top. The
 * size is asked of the current screen on each call, so nothing here needs refreshing after a
 * resize.
 */
#include "engine/Camera.h"

#include "engine/Scene.h"
#include "engine/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace orrivex::engine {

Camera* Camera::Main(const Scene& scene) {
    // Through the scene's list of cameras rather than a walk over every object for the tag.
    return scene.FindObjectOfType<Camera>([](const Camera& c) {
        // Of several cameras on one object, only the one GetComponent returns can match.
        return c.gameObject().tag == "MainCamera" && c.gameObject().GetComponent<Camera>() == &c;
    });
}

const Screen& Camera::screen() const {
    static const Screen fallback;
    if (screen_) return *screen_;
    return Screen::Instance ? *Screen::Instance : fallback;
}

int Camera::pixelWidth() const { return screen().width; }
int Camera::pixelHeight() const { return screen().height; }
float Camera::aspect() const { return screen().Aspect(); }

namespace {
// The camera's frame without scale: world from camera space.
Mat4 CameraFrame(const Transform& t) {
    Mat4 m = glm::mat4_cast(t.rotation());
    m[3] = Vec4(t.position(), 1.0f);
    return m;
}
} // namespace

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec3 p = Vec3(glm::inverse(CameraFrame(transform())) * Vec4(world, 1.0f));
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point level with the camera has no projection; it gets the centre at depth 0 instead of a
    // division by almost zero.
    if (std::abs(p.z) < 1e-7f) return Vec3(0.5f, 0.5f, 0.0f);
    // At 60 degrees tanHalf is about 0.577, so a point 10 ahead and 5.77 up has y = 1 and lands on
    // the top edge. Behind the camera p.z is negative and mirrors x and y, so callers must look at
    // z.
    float x = p.x / (p.z * tanHalf * aspect());
    float y = p.y / (p.z * tanHalf);
    return Vec3((x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, p.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float d = v.z;
    Vec3 p((2.0f * v.x - 1.0f) * d * tanHalf * aspect(), (2.0f * v.y - 1.0f) * d * tanHalf, d);
    return Vec3(CameraFrame(transform()) * Vec4(p, 1.0f));
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    return Vec3(s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    return Vec3(v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    // At depth 0 all viewport points meet at the camera, so the direction is taken between two
    // depths one unit apart.
    Vec3 nearPoint = ViewportToWorldPoint(Vec3(v, nearClipPlane));
    Vec3 farPoint = ViewportToWorldPoint(Vec3(v, nearClipPlane + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vec2& s) const {
    return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(s, 0.0f))));
}

Mat4 Camera::ViewMatrix() const { return glm::inverse(CameraFrame(transform())); }

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

} // namespace orrivex::engine
