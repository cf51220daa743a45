#pragma once

#include "props/actions/action.h"

namespace Brennik::Tolvik {

/// Collects the actions at and below an object, and passes that object's moments on to them.
class ActionPlayer {
public:
    /// A player without actions, for an owner that hasn't started.
    ActionPlayer() = default;
    /// Initialises what it finds; actions that come later are never called.
    explicit ActionPlayer(Ref<Object> context);

    void Activate();
    bool Activated() const { return activated; }
    void Tick();
    void Hit(const DamageData& data);
    void JellyCollision(const JellyCollisionData& collision);
    void EngineCollision(const Collision& collision);
    void EngineTrigger(Ref<Collider> trigger);
    void Restore();
    void Teardown() { *this = {}; }

private:
    void ForAll(void (AbstractAction::*operation)());

    std::vector<Ref<ActivateAction>> activateActions;
    std::vector<Ref<TickAction>> tickActions;
    std::vector<Ref<HitAction>> hitActions;
    std::vector<Ref<CollisionAction>> collisionActions;
    bool activated = false;
};

}  // namespace Brennik::Tolvik
