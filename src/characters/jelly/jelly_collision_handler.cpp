/*
 * Turns a soft body's raw contacts into enter and stay calls that carry the hit area of the
 * touching particle, and exit calls that carry none. ParticleController builds its table of
 * particles once, and JellyCollisionHandler listens to the actor, finds the receiver in the
 * registry and remembers the touched colliders from step to step. The table must be filled before
 * the first contact with a registered collider, or the lookup throws.
 */
#include "characters/jelly/jelly_collision_handler.h"

#include <stdexcept>

#include "characters/character.h"
#include "characters/jelly/particle_data.h"
#include "engine/physics/collider.h"
#include "engine/softbody/soft_body.h"
#include "weapons/hit_area_data.h"

namespace Brennik::Tolvik {

REGISTER(ParticleController)
REGISTER(JellyCollisionHandler)

void ParticleController::SetParticles(const ParticleData& data) {
    using enum ParticleCategory;
    static constexpr std::pair<ParticleCategory, HitArea> areas[] = {{Unspecified, HitArea::Unspecified},
                                                                     {Head, HitArea::Head},
                                                                     {Torso, HitArea::Chest},
                                                                     {LeftLeg, HitArea::Leg},
                                                                     {RightLeg, HitArea::Leg},
                                                                     {LeftArm, HitArea::Arm},
                                                                     {RightArm, HitArea::Arm},
                                                                     {DeadMeat, HitArea::DeadMeat}};

    const auto hitAreaData = hitAreaCollection->GetData(GetInParents<Character>()->Identifier());
    // Particles in none of the clusters below stay without info. A body with no particles leaves
    // the table empty, which Initialized takes as not set up.
    indices.assign(data.ParticlesInActor(), std::nullopt);
    for (const auto& [category, area] : areas) {
        for (const int index : data.GetCluster(category)) {
            indices[index] = {area, index, hitAreaData->GetDamageMultiplier(area)};
        }
    }
}

std::optional<JellyParticleInfo> ParticleController::GetParticleInfo(int actorIndex) const {
    if (!Initialized()) {
        throw std::logic_error("Make sure JellyParticleGroupManager is initialized before getting particle info.");
    }
    return indices.at(actorIndex);
}

Routine JellyCollisionHandler::Initialize() {
    data.character = GetInParents<Character>();
    data.damageable = GetInParents<IDamageable>();
    data.actor->Touched.Add(this, &JellyCollisionHandler::OnContacts);
    return {};
}

void JellyCollisionHandler::OnDisable() {
    if (data.actor) data.actor->Touched.Remove(this, &JellyCollisionHandler::OnContacts);
}

void JellyCollisionHandler::OnContacts(std::span<const ParticleContact> contacts) {
    for (const ParticleContact& contact : contacts) {
        // Contacts at 0.02 or farther are skipped, so when the closest contact with a touched
        // collider widens from 0.01 to 0.03, that collider gets its exit in this same step.
        if (contact.distance < REAL_CONTACT_DISTANCE) Report(contact);
    }
    for (size_t i = 0; i < touches.size();) {
        // Clears the mark for the next step. A touch that was already unmarked had no contact this
        // time, so it ends. New touches start marked and thus outlast the step that made them.
        if (std::exchange(touches[i].seen, false)) {
            ++i;
            continue;
        }
        const Ref<Collider> other = touches[i].other;
        // Erasing moves the next touch into slot i, so i is not advanced. The touch is gone from
        // the list before the receiver is called.
        touches.erase(touches.begin() + i);
        ReportExit(other);
    }
}

// The registry is asked for each contact anew, because a receiver may leave it on hearing of the first.
void JellyCollisionHandler::Report(const ParticleContact& contact) {
    const auto match = JellyCollisionRegistry::Contains(contact.other);
    if (!match) return;
    data.contact = contact;
    data.particle = particleController->GetParticleInfo(contact.particle);

    IJellyCollision& receiver = *match->receiver;
    // Touches are kept per collider, not per particle. If particles 4 and 9 reach a new collider
    // in one step, in that order, the receiver gets an enter for 4 and a stay for 9.
    if (const auto known = std::ranges::find(touches, Ref(contact.other), &Touch::other); known != touches.end()) {
        known->seen = true;
        match->isTrigger ? receiver.OnJellyTriggerStay(data) : receiver.OnJellyCollisionStay(data);
    } else {
        touches.push_back({contact.other});
        match->isTrigger ? receiver.OnJellyTriggerEnter(data) : receiver.OnJellyCollisionEnter(data);
    }
}

void JellyCollisionHandler::ReportExit(Ref<Collider> other) {
    const auto match = JellyCollisionRegistry::Contains(other);
    // If the collider has left the registry since the enter, the touch ends without an exit call.
    if (!match) return;
    data.contact = {};
    data.particle.reset();
    match->isTrigger ? match->receiver->OnJellyTriggerExit(data) : match->receiver->OnJellyCollisionExit(data);
}

}  // namespace Brennik::Tolvik
