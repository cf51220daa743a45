#pragma once

#include "engine/core/enumeration.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Brennik::Tolvik {

class Character;

ENUMERATION(RotationMode, TowardsTarget, TowardsTargetSmooth, None)

/// Turns two characters towards each other: the weapon leads, the shoulder follows it and the root the shoulder.
class [[deprecated("See PoseController and related classes as a replacement system")]] CharacterFacingController {
public:
    /// Comes before the first update. The first character starts facing right and the second left.
    void Reset();
    /// Once a frame.
    void Update();

    Ref<Character> First;
    Ref<Character> Second;
    RotationMode ShoulderMode = RotationMode::TowardsTargetSmooth;
    RotationMode RootMode = RotationMode::TowardsTargetSmooth;
    RotationMode WeaponMode = RotationMode::TowardsTargetSmooth;
    RotationMode BarrelEndMode = RotationMode::TowardsTarget;

private:
    struct Facing {
        Quat weapon;
        Quat shoulder;
        Quat root;
    };

    void Turn(Character& character, Facing& facing, Vec3 target) const;

    Facing first;
    Facing second;
};

}  // namespace Brennik::Tolvik
