#pragma once

#include <optional>
#include <vector>

#include "common/damage.h"
#include "engine/core/ref.h"
#include "engine/softbody/particle_contacts.h"

namespace Brennik::Engine {
class SoftBody;
}

namespace Brennik::Tolvik {

class Character;

/// What a hit on one particle counts as.
struct JellyParticleInfo {
    Tolvik::HitArea HitArea = Tolvik::HitArea::Unspecified;
    int Index = 0;
    float DamageMultiplier = 1;
};

/// A character's soft body touching something. On exit, the contact is all zero and there is no particle.
struct JellyCollisionData {
    Ref<SoftBody> actor;
    Ref<Character> character;
    Ref<IDamageable> damageable;
    ParticleContact contact;
    std::optional<JellyParticleInfo> particle;
};

/// Hears of soft bodies touching the colliders that it has put in the `JellyCollisionRegistry`.
class IJellyCollision {
public:
    virtual ~IJellyCollision() = default;
    virtual void OnJellyCollisionEnter(const JellyCollisionData&) {}
    virtual void OnJellyCollisionStay(const JellyCollisionData&) {}
    virtual void OnJellyCollisionExit(const JellyCollisionData&) {}
    virtual void OnJellyTriggerEnter(const JellyCollisionData&) {}
    virtual void OnJellyTriggerStay(const JellyCollisionData&) {}
    virtual void OnJellyTriggerExit(const JellyCollisionData&) {}
};

/// Who wants to hear about which collider.
namespace JellyCollisionRegistry {

struct Match {
    Ref<IJellyCollision> receiver;
    bool isTrigger = false;
};

/// Registering twice makes two entries.
void Register(Ref<IJellyCollision> receiver, std::vector<Ref<Collider>> colliders, std::vector<Ref<Collider>> triggers);
/// Removes the receiver's first entry, if it has one.
void Unregister(Ref<IJellyCollision> receiver);
std::optional<Match> Contains(Ref<Collider> collider);
/// Drops what is missing, or is not of the given sort.
void Validate(std::vector<Ref<Collider>>& colliders, bool isTrigger);

}  // namespace JellyCollisionRegistry
}  // namespace Brennik::Tolvik
