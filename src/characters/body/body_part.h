#pragma once

#include "common/damage.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {
class Collider;
}

namespace Brennik::Tolvik {

/// A place on a body, or for `Unspecified` beside it, that can be aimed at.
class IBodyPart {
public:
    virtual ~IBodyPart() = default;
    virtual HitArea BodyPartType() const = 0;
    virtual Vec3 Position() const = 0;
};

/// The owner of collider body parts.
class IBody : public IDamageableGroup {};

/// A collider that stamps its area, multiplier and exit point into a hit and hands it to its owner, if it has one.
class BodyPart : public Component, public IDamageable, public IBodyPart {
public:
    HitArea BodyPartType() const override { return bodyPartType; }
    Vec3 Position() const override { return object->Position(); }
    float DamageMultiplier() const { return damageMultiplier; }
    void SetBody(Ref<IBody> value) { body = value; }

    Ref<IDamageableGroup> DamageableGroup() const override { return group; }
    void SetDamageableGroup(Ref<IDamageableGroup> value) override { group = value; }
    void TakeDamage(DamageData damageData) override;
    /// Where a shot leaves the collider again; the hit point when its line misses.
    Vec3 GetExitPoint(Vec3 hitPoint, Vec3 direction) const;

private:
    HitArea bodyPartType = HitArea::Unspecified;
    float damageMultiplier = 1;

    Ref<IBody> body;
    Ref<IDamageableGroup> group;

    REFLECT(BodyPart, Component, bodyPartType, damageMultiplier)
};

/// Where a bot aims when it means to miss.
class UnspecifiedBodyPart : public Component, public IBodyPart {
public:
    HitArea BodyPartType() const override { return HitArea::Unspecified; }
    Vec3 Position() const override { return object->Position(); }

    REFLECT(UnspecifiedBodyPart, Component)
};

/// Passes hits on to the damageable of another object, and counts as one group with it.
class DamageableIntermediary : public Component, public IDamageable {
public:
    void OnCreate() override;

    Ref<Object> DamageableObject() const { return iDamageableObject; }
    Ref<IDamageableGroup> DamageableGroup() const override { return group; }
    void SetDamageableGroup(Ref<IDamageableGroup> value) override { group = value; }
    void TakeDamage(DamageData damageData) override { iDamageable->TakeDamage(damageData); }

private:
    Ref<Object> iDamageableObject;
    Ref<IDamageable> iDamageable;
    Ref<IDamageableGroup> group;

    REFLECT(DamageableIntermediary, Component, iDamageableObject)
};

}  // namespace Brennik::Tolvik
