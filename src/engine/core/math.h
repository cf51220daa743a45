#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/namespace.h"

namespace Brennik::Engine {

// The world is left-handed: x right, y up, z forward. Vectors start at zero and rotations at identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float RadiansToDegrees = 57.29578f;
inline constexpr float DegreesToRadians = Pi / 180;

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1};
inline constexpr Vec3 Left{-1, 0, 0}, Down{0, -1, 0}, Back{0, 0, -1};
}  // namespace Axis

constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// 1 for zero too.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// Halves go to the even neighbour. Saturates, and gives 0 for NaN.
int RoundToInt(double value);
/// Cuts off the fraction. Saturates, and gives 0 for NaN.
int TruncateToInt(double value);
bool Approximately(float a, float b);
float MoveTowards(float from, float to, float maxStep);
/// Wraps `value` into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);

/// The unit vector, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
Vec2 Normalized(Vec2 vector);
inline float SquaredLength(Vec3 vector) { return glm::dot(vector, vector); }
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 ClampLength(Vec3 vector, float maxLength);
bool IsFinite(Vec3 vector);
/// In degrees, from 0 to 180.
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle lies in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Identity for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
/// Both take the short way round and clamp `t`.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::Forward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.0f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static Bounds FromSize(Vec3 center, Vec3 size) { return {center, size / 2.0f}; }
    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) / 2.0f, (max - min) / 2.0f}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
    void Encapsulate(Vec3 point) { *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    /// The box around this one once it is transformed.
    Bounds Transformed(const Mat4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

}  // namespace Brennik::Engine
