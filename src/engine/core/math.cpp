/*
 * Supplies the number, vector, rotation and box arithmetic that the header declares, mostly on top
 * of glm. Degenerate input gets a defined answer: `Normalized` turns a vector too short into zero,
 * and the rotation builders test for that zero.
 */
#include "engine/core/math.h"

#include <limits>

namespace Brennik::Engine {
namespace {

constexpr float ShortestDirection = 0.00001f;

// Expects a unit vector. Near the vertical the cross product with up would shrink towards zero, so
// right takes its place.
Vec3 AnyPerpendicular(Vec3 direction) {
    return glm::normalize(glm::cross(direction, std::abs(direction.y) < 0.9f ? Axis::Up : Axis::Right));
}

}  // namespace

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // Clamps before the cast, since converting a double outside int's range is undefined.
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }

bool Approximately(float a, float b) {
    // The tolerance grows with the operands: near 1000 it is about 0.001. The smallest normal
    // float is its floor.
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= std::max(tolerance, std::numeric_limits<float>::min());
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Repeat(float value, float length) {
    // Rounding down also wraps negatives: -1 with length 3 gives -1 + 3 = 2. The clamp catches
    // rounding just past either end.
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

// Rises to `length` and falls back over twice that: for 4 with length 3, 3 - |4 - 3| = 2.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vec3(0);
}

Vec2 Normalized(Vec2 vector) { return Vec2(Normalized(Vec3(vector, 0))); }

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

Vec3 ClampLength(Vec3 vector, float maxLength) {
    return SquaredLength(vector) > maxLength * maxLength ? Normalized(vector) * maxLength : vector;
}

bool IsFinite(Vec3 vector) { return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z); }

// Both arguments of the arctangent scale with the two lengths, so the vectors needn't be unit
// ones.
float Angle(Vec3 a, Vec3 b) { return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * RadiansToDegrees; }

// A quaternion and its negative are the same rotation, hence the absolute value; the minimum keeps
// rounding from pushing the arccosine out of its domain.
float Angle(Quat a, Quat b) { return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)) * RadiansToDegrees; }

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Vec3 ToEuler(Quat rotation) {
    const Mat3 m = glm::mat3_cast(rotation);
    // glm indexes by column, then row: this is the sine of x, negated, in the matrix that
    // `FromEuler`'s order gives.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // In that case z is set to 0 and y takes the whole turn: (90, 30, 10) reads back as about (90,
    // 20, 0).
    const bool locked = std::abs(sinX) > 0.999999f;  // y and z then turn about the same axis
    const Vec3 radians{std::asin(sinX), locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]),
                       locked ? 0 : std::atan2(m[0][1], m[1][1])};
    const auto wrapped = [](float angle) {
        // Without the cutoff, a tiny negative angle from rounding would wrap to almost 360 instead
        // of 0.
        return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * RadiansToDegrees, 360);
    };
    return {wrapped(radians.x), wrapped(radians.y), wrapped(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? Quat() : glm::angleAxis(degrees * DegreesToRadians, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) return {};
    const Vec3 right = Normalized(glm::cross(up, forward));
    // Forward is parallel to `up`, which then can't fix the roll.
    if (right == Vec3(0)) return FromToRotation(Axis::Forward, forward);
    return glm::normalize(glm::quat_cast(Mat3(right, glm::cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = glm::dot(from, to);
    // For opposite vectors both parts of the quaternion below vanish, so it makes a half turn
    // about some perpendicular axis.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
    // Normalizing this halves the angle: at 90 degrees, 1 and a unit axis become 0.707 of each.
    return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Absolute axes add up each one's reach, so a box with extents 1 turned 45 degrees about y
    // reaches 1.414 along x and z.
    const Mat3 spread{glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2]))};
    return {Vec3(matrix * Vec4(center, 1)), spread * extents};
}

}  // namespace Brennik::Engine
