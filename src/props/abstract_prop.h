#pragma once

#include "characters/jelly/jelly_collision.h"
#include "common/material_type.h"
#include "engine/physics/collider.h"
#include "props/actions/action_storage.h"

namespace Brennik::Tolvik {

/// Anything in a level that shots and soft bodies can touch, and that can be put back as it was created.
class AbstractProp : public Component, public IJellyCollision, public IMaterialType {
public:
    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override { JellyCollisionRegistry::Register(this, colliders, triggers); }
    void OnDisable() override { JellyCollisionRegistry::Unregister(this); }

    MaterialType GetMaterialType() const override { return materialType; }
    const std::vector<Ref<Collider>>& Colliders() const { return colliders; }
    const std::vector<Ref<Collider>>& Triggers() const { return triggers; }
    bool HasColliders() const { return !colliders.empty(); }
    bool HasTriggers() const { return !triggers.empty(); }
    virtual void SetCollidersEnabled(bool value);
    virtual void SetTriggersEnabled(bool value);

    virtual void RestoreInitialState() { resetValues.Execute(); }
    /// The owner of the level calls these two as it starts and ends.
    virtual void Activate() {}
    virtual void Deactivate() {}

protected:
    // When content gives neither, they are all the colliders at and below it that belong to no other prop.
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Collider>> triggers;
    MaterialType materialType = MaterialType::Default;

    ActionStorage resetValues;

    REFLECT(AbstractProp, Component, colliders, triggers, materialType)
};

/// A prop that takes shots, as a group of its own.
class DamageableProp : public AbstractProp, public IDamageable, public IDamageableGroup {
public:
    Ref<IDamageableGroup> DamageableGroup() const override { return const_cast<DamageableProp*>(this); }
    /// Refused, with an error.
    void SetDamageableGroup(Ref<IDamageableGroup>) override;
    /// Plays the sound of that weapon on this material.
    void TakeDamage(DamageData damage) override;
    void CalculateDamage(DamageData) override {}
};

}  // namespace Brennik::Tolvik
