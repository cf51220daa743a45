#pragma once

#include "common/damage.h"
#include "engine/physics/collider.h"
#include "props/actions/action_storage.h"

namespace Brennik::Tolvik {

struct JellyCollisionData;

/// One small thing that a target or a prop does. Its behaviour is the sum of the actions at and below it.
class AbstractAction : public Component {
public:
    /// Whether it takes part in ticks and hits. This is a switch of its own, beside the component's.
    bool IsActionEnabled() const { return isEnabled; }
    virtual void SetActionEnabled(bool value) { isEnabled = value; }

    /// Once, when its owner collects it.
    virtual void Initialize() {}
    /// Runs its reset callbacks, unless the component is disabled or its object inactive.
    void Restore() {
        if (IsActiveAndEnabled()) resetValues.Execute();
    }

protected:
    ActionStorage resetValues;

private:
    bool isEnabled = true;

    REFLECT(AbstractAction, Component, isEnabled)
};

/// Runs when its owner takes a shot.
class HitAction : public AbstractAction {
public:
    virtual void Execute(DamageData data) = 0;
};

/// Runs when its owner is activated.
class ActivateAction : public AbstractAction {
public:
    virtual void Activate() = 0;
};

/// Runs every frame.
class TickAction : public AbstractAction {
public:
    virtual void Tick() = 0;
};

/// Runs when its owner meets a soft body, a solid collider or a trigger.
class CollisionAction : public AbstractAction {
public:
    virtual void ExecuteJellyCollision(const JellyCollisionData&) {}
    virtual void ExecuteEngineCollision(const Collision&) {}
    virtual void ExecuteEngineTrigger(Ref<Collider> /*trigger*/) {}
};

}  // namespace Brennik::Tolvik
