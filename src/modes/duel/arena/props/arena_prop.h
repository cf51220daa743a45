#pragma once

#include "engine/render/renderer.h"
#include "props/abstract_prop.h"
#include "props/actions/action_player.h"

namespace Brennik::Tolvik {

/// A loose thing in an arena. It may be held still, or hidden, until the draw, and does what its actions say.
class ArenaProp : public DamageableProp, public IPhysicsListener {
public:
    void OnValidate() override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { actionPlayer.Tick(); }
    void OnDestroy() override { actionPlayer.Teardown(); }

    void Activate() override;
    void TakeDamage(DamageData damage) override;
    /// Refused with the error of the physics props, of which this is the arena's kind.
    void SetDamageableGroup(Ref<IDamageableGroup>) override;
    void OnJellyCollisionEnter(const JellyCollisionData& data) override { actionPlayer.JellyCollision(data); }
    void OnContactBegin(const Collision& collision) override { actionPlayer.EngineCollision(collision); }

private:
    void SetVisibility(bool value);

    // Both hold until it is activated.
    bool pinState = false;
    bool visibilityState = true;

    Ref<RigidBody> rigidbody;
    std::vector<Ref<Renderer>> renderers;
    ActionPlayer actionPlayer;

    REFLECT(ArenaProp, AbstractProp, pinState, visibilityState)
};

}  // namespace Brennik::Tolvik
