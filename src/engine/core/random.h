#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/core/math.h"

namespace Brennik::Engine {

/// A seeded generator (O'Neill's PCG32) that gives the same numbers on every machine.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0);

    uint32_t Next();
    /// From 0 to 1, both included.
    float Value();
    /// `max` is excluded; equal bounds give that value.
    int Range(int min, int max);
    /// Both ends are included.
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    uint64_t state = 0;
};

/// The game's shared stream. What only shows or sounds (particles, variations) keeps a stream of its own.
namespace Random {

RandomStream& Stream();
void Seed(uint64_t seed);

inline float Value() { return Stream().Value(); }
inline int Range(int min, int max) { return Stream().Range(min, max); }
inline float Range(float min, float max) { return Stream().Range(min, max); }
inline Vec2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
inline Vec3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
inline Vec3 OnUnitSphere() { return Stream().OnUnitSphere(); }
inline Quat Rotation() { return Stream().Rotation(); }

/// Throws for an empty list.
template <class List>
const auto& Pick(const List& list) {
    return list.at(Range(0, int(std::size(list))));
}

template <class List>
void Shuffle(List& list) {
    for (int i = int(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
}

}  // namespace Random
}  // namespace Brennik::Engine
