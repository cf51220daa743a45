#pragma once

#include <array>
#include <functional>
#include <vector>

#include "characters/body/body_part.h"
#include "characters/body/health.h"

namespace Brennik::Tolvik {

class Body;
class SplatterController;

/// How often each area was hit, indexed by `HitArea`.
using HitCounts = std::array<int, size_t(HitArea::DeadMeat) + 1>;

/// A live, read-only view of a body.
class BodyInfo {
public:
    BodyInfo() = default;
    explicit BodyInfo(Ref<Body> body) : body(body) {}

    float Health() const;
    bool Alive() const { return Health() > 0; }
    const std::vector<Ref<IBodyPart>>& BodyParts() const;
    DamageData KillingShot() const;
    const HitCounts& BodyPartHits() const;

private:
    Ref<Body> body;
};

/// Holds a character's health, and turns each hit into damage, a count, a notice, a wound and a sound.
class Body : public Component, public IDamageable {
public:
    /// Is told the area, and the damage or the overkill.
    using Handler = std::function<void(HitArea, float)>;

    void Initiate(int ownerId, float maxHealth, Handler onDamageTaken, Handler onDeath);
    BodyInfo GetInfo() { return BodyInfo(this); }

    /// Every hit that leaves no health is a death, however often.
    void TakeDamage(DamageData damageData) override;
    Ref<IDamageableGroup> DamageableGroup() const override { return group; }
    void SetDamageableGroup(Ref<IDamageableGroup> value) override { group = value; }

    /// The first of that type, or none.
    Ref<IBodyPart> GetBodyPart(HitArea type) const;
    void ResetHealth(float maxHealth) { health.ResetHealth(maxHealth); }
    void ResetBodyPartHits() { bodyPartHits = {}; }
    /// Takes all health and tells nobody.
    void DrainHealth() { health.SetCurrentHealth(0); }
    bool GodMode() const { return godMode; }
    void SetGodMode(bool value) { godMode = value; }

private:
    friend class BodyInfo;

    void CountHit(HitArea area);

    Health health;
    Handler onDamageTaken;
    Handler onDeath;
    std::vector<Ref<IBodyPart>> bodyParts;
    HitCounts bodyPartHits{};
    DamageData killingShot;
    int ownerId = 0;
    bool godMode = false;
    Ref<SplatterController> splatterController;
    Ref<IDamageableGroup> group;

    REFLECT(Body, Component)
};

}  // namespace Brennik::Tolvik
