// Vector and rotation helpers in the game's convention: left-handed, x right, y up, z forward;
// Euler angles in degrees applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace orrivex::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q); // each angle in 0..360
// The rotation whose forward (+z) points along `forward` with `up` as near to up as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat AngleAxis(float degrees, const Vec3& axis);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b); // degrees
Quat Slerp(const Quat& a, const Quat& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float Lerp(float a, float b, float t); // t clamped to 0..1
float InverseLerp(float a, float b, float v);
float Clamp01(float v);
float SmoothStep(float from, float to, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);

constexpr Vec3 Forward{0, 0, 1};
constexpr Vec3 Up{0, 1, 0};
constexpr Vec3 Right{1, 0, 0};

} // namespace math
} // namespace orrivex::engine
