/*
 * Takes the hits on a character, turns them into lost health and tells the handlers, wounds,
 * splatter and sound about them. `Initiate` has to run first, since it sets the owner, the health,
 * the parts and the handlers that `TakeDamage` uses. `BodyInfo` reads the same state through its
 * body.
 */
#include "characters/body/body.h"

#include "characters/look/splatter_controller.h"
#include "characters/look/wounds.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

REGISTER(Body)

namespace {
// Seconds after firing during which a shot can't hurt its own shooter.
constexpr float ownShotGraceTime = 0.5f;
}

float BodyInfo::Health() const { return body->health.CurrentHealth(); }
// This is a reference to the body's own list, so it changes when `Initiate` collects the parts
// again.
const std::vector<Ref<IBodyPart>>& BodyInfo::BodyParts() const { return body->bodyParts; }
DamageData BodyInfo::KillingShot() const { return body->killingShot; }
const HitCounts& BodyInfo::BodyPartHits() const { return body->bodyPartHits; }

void Body::Initiate(int owner, float maxHealth, Handler damageHandler, Handler deathHandler) {
    ownerId = owner;
    health = Health(maxHealth);
    ResetBodyPartHits();
    bodyParts = GetAllInChildren<IBodyPart>();
    onDamageTaken = std::move(damageHandler);
    onDeath = std::move(deathHandler);
    splatterController = GetComponent<SplatterController>();
}

void Body::TakeDamage(DamageData damageData) {
    // Read before the damage is applied, so that the sound can tell a killing hit from one on a
    // body already dead.
    const bool alreadyDead = health.CurrentHealth() <= 0;
    const bool isOwnFreshShot =
        damageData.OwnerId == ownerId && Time::Now() - damageData.SpawnedTimeStamp <= ownShotGraceTime;
    if (!isOwnFreshShot && damageData.IsPrimary) CountHit(damageData.HitArea);

    // An amount of 0 doesn't end the method: wounds, handlers and sound still follow for a fresh
    // shot of one's own or in god mode.
    const float amount =
        isOwnFreshShot || godMode ? 0 : DamageCalculator::Calculate(damageData.Damage, damageData.DamageMultiplier);
    health.SetCurrentHealth(health.CurrentHealth() - amount);

    if (const Ref<Wounds> wounds = GetInChildren<Wounds>()) wounds->Add(damageData);
    // The exact comparison relies on `Health` stopping at 0 and keeping any excess apart as
    // overkill.
    if (health.CurrentHealth() != 0) {
        if (onDamageTaken) onDamageTaken(damageData.HitArea, amount);
        if (splatterController) splatterController->ExitWound(damageData);
    } else {
        // Stored before the handler runs, so that the handler can already read it through
        // `KillingShot`.
        killingShot = damageData;
        if (onDeath) onDeath(damageData.HitArea, health.Overkill());
        if (splatterController) splatterController->HeadShot();
    }
    GameAudio::BodyHit(damageData.HitArea, amount, health.CurrentHealth(), alreadyDead, Owner());
}

void Body::CountHit(HitArea area) {
    // These areas only cause a warning, and the hit is counted under them all the same.
    if (area == HitArea::Unspecified || area == HitArea::LeftLeg || area == HitArea::RightLeg) {
        Log::Warning("Invalid hit: {0}", area);
    }
    ++bodyPartHits.at(size_t(area));
}

Ref<IBodyPart> Body::GetBodyPart(HitArea type) const {
    const auto found =
        std::ranges::find_if(bodyParts, [type](const auto& part) { return part->BodyPartType() == type; });
    // With several parts of one area, the first in the list is returned.
    return found == bodyParts.end() ? nullptr : *found;
}

}  // namespace Brennik::Tolvik
