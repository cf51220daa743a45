/*
 * Turns one 64-bit state into numbers, points and rotations. Everything draws through `Next`, so
 * the same seed gives the same results only if the same calls come in the same order.
 */
#include "engine/core/random.h"

#include <bit>

namespace Brennik::Engine {

RandomStream::RandomStream(uint64_t seed) {
    Next();
    state += seed;
    Next();
}

uint32_t RandomStream::Next() {
    const uint64_t old = std::exchange(state, state * 6364136223846793005u + 1442695040888963407u);
    return std::rotr(uint32_t((old >> 18 ^ old) >> 27), int(old >> 59));
}

// The top 24 bits fit a float exactly, and the largest, 0xffffff, gives exactly 1.
float RandomStream::Value() { return float(Next() >> 8) / float(0xffffff); }

int RandomStream::Range(int min, int max) {
    // In 64 bits, since `max - min` can overflow an int.
    const int64_t span = int64_t{max} - min;
    // Scales the draw to below the span without a division: for `Range(0, 6)` a draw of 0x80000000
    // gives 3. With `max` below `min` it counts down from `min`.
    const auto offset = int64_t(Next() * uint64_t(std::abs(span)) >> 32);
    return int(span < 0 ? min - offset : min + offset);
}

float RandomStream::Range(float min, float max) { return std::lerp(min, max, Value()); }

Vec2 RandomStream::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * Pi);
    // The root spreads points evenly over the area; a plain radius would crowd them at the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so an even `z` gives even directions.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * Pi);
    return {Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(1 - z * z), z};
}

Quat RandomStream::Rotation() {
    const Quat facing = LookRotation(OnUnitSphere());
    return facing * AngleAxis(Range(0.0f, 360.0f), Axis::Forward);
}

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

void Random::Seed(uint64_t seed) { Stream() = RandomStream(seed); }

}  // namespace Brennik::Engine
