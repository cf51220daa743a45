#pragma once

#include "common/damage.h"
#include "common/material_type.h"
#include "engine/physics/collider.h"

// The small components that tell shots and targets what an object is.
namespace Brennik::Tolvik {

/// Gives a material to an object that is no prop.
class ObjectMaterialType : public Component, public IMaterialType {
public:
    MaterialType GetMaterialType() const override { return materialType; }

private:
    MaterialType materialType = MaterialType::Default;

    REFLECT(ObjectMaterialType, Component, materialType)
};

/// The least that a floor or a wall needs to stop shots: it answers a hit with the sound of its material.
class GenericDamageableGroup : public ObjectMaterialType, public IDamageable, public IDamageableGroup {
public:
    Ref<IDamageableGroup> DamageableGroup() const override { return const_cast<GenericDamageableGroup*>(this); }
    /// Refused, with an error.
    void SetDamageableGroup(Ref<IDamageableGroup>) override;
    void TakeDamage(DamageData damage) override;
    void CalculateDamage(DamageData) override {}
};

class IPierceable {
public:
    virtual ~IPierceable() = default;
};

/// Lets piercing shots fly through its object and all below.
class ObjectPierceable : public Component, public IPierceable {};

class IStabable {
public:
    virtual ~IStabable() = default;

    virtual Ref<Object> Transform() const = 0;
    virtual bool Stabable() const = 0;
    /// Whatever is stuck in it then falls out.
    virtual void ChangeStabableState(bool state) = 0;

    Event<bool> StabableChangeState;
};

/// Lets arrows stick in its object and all below.
class ObjectStabable : public Component, public IStabable {
public:
    Ref<Object> Transform() const override { return Owner(); }
    bool Stabable() const override { return stabable; }
    void SetStabable(bool value) { stabable = value; }
    void ChangeStabableState(bool state) override;

private:
    bool stabable = true;
};

/// A piece of a target that falls away as a free body when the rest is destroyed.
class DontDestroyOnDestroy : public Component {
public:
    void OnCreate() override { SetCollidersEnabled(false); }

    /// False when its target is destroyed.
    void Survive(bool value);

private:
    void SetCollidersEnabled(bool value);
};

/// The base of what moves a target by itself.
class TargetBehaviour : public Component {};

/// Marks a trigger that takes targets out of play.
class TargetDeathZone : public Component {};

}  // namespace Brennik::Tolvik
