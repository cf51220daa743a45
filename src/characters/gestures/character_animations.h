#pragma once

#include "common/hit_area.h"
#include "engine/scene/component.h"
#include "weapons/definitions/weapon_item.h"

namespace Brennik::Engine {
class Animator;
}

namespace Brennik::Tolvik {

/// The words in which game code drives a jointed figure's animator. By default each of them does nothing.
class ICharacterAnimations {
public:
    virtual ~ICharacterAnimations() = default;

    virtual void SetWeaponStance(WeaponType) {}
    virtual void Flick() {}
    virtual void Run(bool) {}
    virtual void Walk(bool) {}
    virtual void Ready(bool) {}
    virtual void ResetAnimator() {}
    virtual void Celebration() {}
    virtual void TriggerRecoil() {}
    virtual void SetAimTime(float /*normalizedPosition*/) {}
    virtual void HeadShot() {}
    virtual void Dead() {}
    virtual void Hurt(HitArea) {}

    float RecoilAmountBody = 0;
    float RecoilAmountArm = 0;
};

class CharacterAnimationsStub final : public ICharacterAnimations {};

/// Maps those words onto the layers and parameters of the animator below it.
class CharacterAnimations : public Component, public ICharacterAnimations {
public:
    void OnCreate() override;

    void SetWeaponStance(WeaponType type) override;
    void Flick() override;
    void Run(bool value) override;
    void Walk(bool value) override;
    void Ready(bool value) override;
    void ResetAnimator() override;
    void Celebration() override;
    void TriggerRecoil() override;
    void SetAimTime(float normalizedPosition) override;
    void HeadShot() override;
    void Dead() override;
    void Hurt(HitArea type) override;
    void Talk();

private:
    Ref<Animator> animator;
};

}  // namespace Brennik::Tolvik
