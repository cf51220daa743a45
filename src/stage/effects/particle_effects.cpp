/*
 * Plays, stops and clears particle systems, singly or in lists. The character's effects and the
 * group both go through `ForEach`, which applies one action to each system that still exists. A
 * character's lists are set up in its template, while a group collects its systems once, at
 * creation.
 */
#include "stage/effects/particle_effects.h"

namespace Brennik::Tolvik {

REGISTER(ParticleEffect)
REGISTER(CharacterParticleEffects)

namespace {

void ForEach(const std::vector<Ref<ParticleSystem>>& systems, void (ParticleSystem::*action)()) {
    for (const Ref<ParticleSystem>& system : systems) {
        // Entries can be empty, or their systems destroyed since the list was filled.
        if (system) (*system.*action)();
    }
}

}  // namespace

void ParticleEffect::Play() {
    if (const auto particleSystem = GetComponent<ParticleSystem>()) particleSystem->Play();
}

void ParticleEffect::Play(Vec3 position, Vec3 forward) {
    // The pose comes first, so that the effect starts from the new place.
    object->SetPose(position, LookRotation(forward));
    Play();
}

void CharacterParticleEffects::Play(CharacterParticleCategory category) {
    // The category's number is the index, and `at` throws when the list is too short for it.
    ForEach(particleList.at(int(category)).particles, &ParticleSystem::Play);
}

void CharacterParticleEffects::Stop(CharacterParticleCategory category) {
    ForEach(particleList.at(int(category)).particles, &ParticleSystem::Stop);
}

void CharacterParticleEffects::Clear(CharacterParticleCategory category) {
    ForEach(particleList.at(int(category)).particles, &ParticleSystem::Clear);
}

void CharacterParticleEffects::StopAll() {
    for (const ParticleSystemList& list : particleList) ForEach(list.particles, &ParticleSystem::Stop);
}

void CharacterParticleEffects::ClearAll() {
    for (const ParticleSystemList& list : particleList) ForEach(list.particles, &ParticleSystem::Clear);
}

// Inactive ones count too: the search isn't repeated, so a system switched on later would be
// missed.
void ParticleSystemGroup::OnCreate() { systems = GetAllInChildren<ParticleSystem>(Include::Inactive); }

void ParticleSystemGroup::Play() { ForEach(systems, &ParticleSystem::Play); }

int ParticleSystemGroup::ParticleCount() const {
    int count = 0;
    // A system that is gone adds 0, so it can't keep the group from counting as finished.
    for (const Ref<ParticleSystem>& system : systems) count += system ? system->ParticleCount() : 0;
    return count;
}

}  // namespace Brennik::Tolvik
