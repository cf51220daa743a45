/*
 * Passes trigger and parameter names on to the Animator on the same object, which validation
 * requires to be there. The Animator is looked up at each call, so no reference has to be kept up
 * to date.
 */
#include "weapons/effects/weapon_animator.h"

#include "engine/motion/animator.h"

namespace Brennik::Tolvik {

REGISTER(WeaponAnimator)
REGISTER(WeaponAnimatorStub)

void WeaponAnimator::OnValidate() {
    if (!GetComponent<Animator>()) throw ContentError("a WeaponAnimator needs an Animator on its object");
}

void WeaponAnimator::Play(std::string_view triggerId) { GetComponent<Animator>()->SetTrigger(triggerId); }

void WeaponAnimator::SetParameter(std::string_view parameterId, bool value) {
    GetComponent<Animator>()->SetBool(parameterId, value);
}

void WeaponAnimator::ResetInputs() {
    const Ref<Animator> animator = GetComponent<Animator>();
    // Clears triggers that may still be pending, so that an old shot or reload doesn't play after
    // the reset.
    for (const std::string_view trigger : {ReloadTriggerId, FireTriggerId, ChargeupTriggerId}) {
        animator->ResetTrigger(trigger);
    }
    animator->SetBool(ChargingParameterId, false);
}

}  // namespace Brennik::Tolvik
