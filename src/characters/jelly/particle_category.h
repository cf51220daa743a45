#pragma once

#include <array>

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

// clang-format off
/// A place on a character's soft body: the particle of a magnet, or a region. A "Triangle" is a few particles in the
/// middle of a region, to aim at.
ENUMERATION(ParticleCategory, Unspecified, Head, Torso, LeftShoulder, RightShoulder, LeftHand, RightHand, LeftLeg,
    RightLeg, LeftFoot, RightFoot, CenterOfMass, LeftArm, RightArm, HeadTriangle, ChestTriangle, LeftLegTriangle,
    RightLegTriangle, LeftArmTriangle, RightArmTriangle, DeadMeat, DeadMeatTriangle)
// clang-format on

/// The sets in which magnets are switched and moved.
namespace ParticleCategoryGroups {
using enum ParticleCategory;
inline constexpr std::array All{Head, LeftHand, RightHand, Torso, LeftFoot, RightFoot, LeftShoulder, RightShoulder};
inline constexpr std::array Weapon{LeftShoulder, LeftHand};
inline constexpr std::array Fall{Head, RightHand, Torso, LeftFoot, RightFoot, LeftShoulder, RightShoulder};
inline constexpr std::array StandUp{Head, LeftFoot, RightFoot, LeftShoulder};
inline constexpr std::array Animation{RightHand, RightShoulder};
}  // namespace ParticleCategoryGroups

}  // namespace Brennik::Tolvik
