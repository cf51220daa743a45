#pragma once

#include "props/abstract_prop.h"
#include "props/actions/action.h"

namespace Brennik::Tolvik {

/// A loose thing in a level, which knocks a character over when it flies into one.
class PhysicsProp : public DamageableProp {
public:
    void OnValidate() override;
    void OnCreate() override;

    void RestoreInitialState() override;
    void TakeDamage(DamageData damage) override;
    void OnJellyCollisionEnter(const JellyCollisionData& data) override;

private:
    std::vector<Ref<HitAction>> hitActions;  // all those at and below it, unless content lists some
    float characterFallThreshold = 100;      // a squared speed

    Ref<RigidBody> body;

    REFLECT(PhysicsProp, AbstractProp, hitActions, characterFallThreshold)
};

}  // namespace Brennik::Tolvik
