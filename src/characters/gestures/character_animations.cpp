/*
 * Turns gameplay calls into parameters of the animator found among the children. One-off gestures
 * set triggers, lasting states set flags, and aim and recoil strength are passed as numbers. The
 * names are plain strings that have to match those in the animator's own setup, so a rename must
 * be made on both sides.
 */
#include "characters/gestures/character_animations.h"

#include "engine/motion/animator.h"

namespace Brennik::Tolvik {

REGISTER(CharacterAnimations)

void CharacterAnimations::OnCreate() { animator = GetInChildren<Animator>(); }

void CharacterAnimations::Flick() { animator->SetTrigger("Flick"); }
void CharacterAnimations::Talk() { animator->SetTrigger("Talk"); }
void CharacterAnimations::Celebration() { animator->SetTrigger("Celebrate"); }
void CharacterAnimations::Run(bool value) { animator->SetBool("Run", value); }
void CharacterAnimations::Walk(bool value) { animator->SetBool("Walk", value); }
void CharacterAnimations::Ready(bool value) { animator->SetBool("Ready", value); }

void CharacterAnimations::SetAimTime(float normalizedPosition) {
    animator->SetFloat("Arm Normalized Position", normalizedPosition);
}

void CharacterAnimations::SetWeaponStance(WeaponType type) {
    // A type that fails this test leaves the current stance as it is.
    if (!IsNamed(type)) return;
    for (const char* name : {"Body No Arms Layer", "Both Arms Layer"}) {
        const int layer = animator->LayerIndex(name);
        // Both layers are fully on for a rifle and fully off for other weapons; a layer the
        // animator lacks has a negative index and is passed over.
        if (layer >= 0) animator->SetLayerWeight(layer, type == WeaponType::Rifle ? 1 : 0);
    }
}

void CharacterAnimations::TriggerRecoil() {
    // The amounts go in before the trigger, so the recoil starts with the current values.
    animator->SetFloat("Recoil Amount Body", RecoilAmountBody);
    animator->SetFloat("Recoil Amount Arm", RecoilAmountArm);
    animator->SetTrigger("Recoil Trigger");
}

void CharacterAnimations::Hurt(HitArea type) {
    switch (type) {
        case HitArea::Unspecified: return;
        case HitArea::Head: return animator->SetTrigger("Hurt Head");
        case HitArea::Chest: return animator->SetTrigger("Hurt Body");
        case HitArea::LeftLeg: return animator->SetTrigger("Hurt Leg Left");
        // Areas not listed above end up here, so a newly added one would play the right leg's
        // reaction until it gets its own case.
        default: return animator->SetTrigger("Hurt Leg Right");
    }
}

void CharacterAnimations::HeadShot() {
    animator->SetTrigger("Headshot");
    // The trigger only picks the reaction; the lasting dead state comes from the same path as
    // other deaths.
    Dead();
}

void CharacterAnimations::Dead() {
    Walk(false);
    Ready(false);
    animator->SetBool("Dead", true);
}

void CharacterAnimations::ResetAnimator() {
    // A trigger stays set until a transition uses it, so one left over would play after the reset.
    for (const char* trigger : {"Recoil Trigger", "Celebrate"}) animator->ResetTrigger(trigger);
    for (const char* flag : {"Dead", "Walk", "Ready", "Run"}) animator->SetBool(flag, false);
}

}  // namespace Brennik::Tolvik
