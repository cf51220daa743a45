#pragma once

#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {

/// Kicks a weapon's model up after a shot.
class WeaponRecoilAnimation {
public:
    /// Throws when the kick has no curve.
    WeaponRecoilAnimation(Ref<Object> target, const AnimationCurveData& kick, float rateOfFire);

    void Recoil() { time = 0; }
    void Update();

private:
    Ref<Object> target;
    Curve curve;
    float duration;
    float strenght;
    float time;
};

}  // namespace Brennik::Tolvik
