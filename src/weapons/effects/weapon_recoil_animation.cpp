/*
 * Turns a model along its kick curve for a share of the time between shots. The clock starts at
 * its end, so nothing moves until Recoil() sets it to 0.
 */
#include "weapons/effects/weapon_recoil_animation.h"

#include "engine/core/time.h"

namespace Brennik::Tolvik {

WeaponRecoilAnimation::WeaponRecoilAnimation(Ref<Object> target, const AnimationCurveData& kick, float rateOfFire)
    : target(target), curve(kick.curve), duration(kick.duration * rateOfFire), strenght(kick.strenght), time(duration) {
    if (curve.Keys().empty()) throw ContentError("no curve available");
}

void WeaponRecoilAnimation::Update() {
    if (time >= duration) return;
    time = std::min(time + Time::Delta(), duration);
    // A curve value of 1 at a strenght of 0.15 gives -13.5 degrees.
    target->SetLocalRotation(AngleAxis(curve.Evaluate(time / duration) * -90 * strenght, Axis::Right));
}

}  // namespace Brennik::Tolvik
