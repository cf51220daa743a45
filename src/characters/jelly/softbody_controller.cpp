/*
 * Brings a soft body up in stages and then works it through its magnets. Creation switches the
 * simulation off and indexes the magnets by category. The set-up routine derives the particle data
 * from the lattice, hands it to the dependent parts, initializes them one after another, and only
 * then fills in the positioning and starts the simulation. Pinning, offsets and standing up all
 * reach their magnets through that index.
 */
#include "characters/jelly/softbody_controller.h"

#include "engine/softbody/soft_body.h"
#include "framework/values/stable_sort.h"

namespace Brennik::Tolvik {

REGISTER(SoftbodyController)

void SoftbodyController::OnValidate() {
    if (!softbody) softbody = GetInChildren<SoftBody>(Include::Inactive);
}

void SoftbodyController::OnCreate() {
    softbody->SetEnabled(false);
    // Where two magnets share a category, the one found last keeps the entry, and the commands
    // below don't reach the other.
    for (const auto& magnet : GetAllInChildren<JellyParticleMagnet>()) magnetsLookup[magnet->Category()] = magnet;
}

Routine SoftbodyController::SetUp() {
    particleData = ParticleData::FromLattice(softbody->GetLattice());
    for (const auto& part : GetAllInChildren<IJellyParticleDependency>()) part->SetParticles(particleData);
    for (const auto& part : GetAllInChildren<IJellyActorDependency>()) part->SetActor(softbody);

    // By now the parts have their particles and their actor, so an initializer may use both. Each
    // is awaited before the next starts, and equal priorities keep the order in which the parts
    // were found.
    std::vector<Ref<IJellyInitializable>> parts = GetAllInChildren<IJellyInitializable>();
    StableSort(parts, &IJellyInitializable::Priority);
    for (const auto& part : parts) co_await part->Initialize();

    using enum ParticleCategory;
    // From here on `IsInitialized` is true. Before that, `StandUp` pins its magnets but starts no
    // movement.
    positioning = {GetMagnet(LeftFoot), GetMagnet(RightFoot), GetMagnet(Head), groundOffset};
    EnableSimulation();
    // A map holds a key once, so the two numbers agree only when it is empty (0 and 0) or
    // `Unspecified` is its one entry (1 and 1).
    if (magnetsLookup.size() == magnetsLookup.count(Unspecified)) Log::Warning("Magnets are not correctly assigned");
}

bool SoftbodyController::IsEnabled() const { return softbody && softbody->IsEnabled(); }

Ref<JellyParticleMagnet> SoftbodyController::GetMagnet(ParticleCategory location) const {
    const auto found = magnetsLookup.find(location);
    return found == magnetsLookup.end() ? nullptr : found->second;
}

void SoftbodyController::PinStatus(ParticleCategory category, bool forceState) {
    if (const auto magnet = GetMagnet(category)) magnet->SetActive(forceState);
    // Counted afresh rather than stepped up or down, so pinning a magnet that is already active
    // doesn't count it twice.
    pinnedMagnets = int(std::ranges::count_if(magnetsLookup, [](const auto& entry) { return entry.second->Active(); }));
}

void SoftbodyController::PinStatus(std::span<const ParticleCategory> locations, bool forceState) {
    for (const ParticleCategory location : locations) PinStatus(location, forceState);
}

void SoftbodyController::TogglePinStatus(ParticleCategory category) {
    if (const auto magnet = GetMagnet(category)) PinStatus(category, !magnet->Active());
}

void SoftbodyController::PinOffset(ParticleCategory location, Vec3 offset) {
    if (const auto magnet = GetMagnet(location)) magnet->SetOffset(offset);
}

void SoftbodyController::PinOffset(std::span<const ParticleCategory> locations, Vec3 offset) {
    for (const ParticleCategory location : locations) PinOffset(location, offset);
}

// The order matters wherever groups share a category, because the later call wins; the left hand
// comes last and so ends up pinned in any case.
void SoftbodyController::ResetMagnets() {
    PinOffset(ParticleCategoryGroups::Fall, {});
    PinStatus(ParticleCategoryGroups::Fall, true);
    PinOffset(ParticleCategoryGroups::Animation, {});
    PinStatus(ParticleCategoryGroups::Animation, false);
    PinStatus(ParticleCategory::LeftHand, true);
}

void SoftbodyController::ResetBody() { softbody->Reset(); }

void SoftbodyController::DisableSimulation() {
    // A stand-up left running would go on moving the magnets while the body is off.
    standupRoutine.Stop();
    softbody->SetEnabled(false);
}

void SoftbodyController::EnableSimulation() { softbody->SetEnabled(true); }

void SoftbodyController::StandUp(float position, float duration) {
    PinStatus(ParticleCategoryGroups::StandUp, true);
    // Two sequences at once would both set the positions of the same magnets.
    standupRoutine.Stop();
    if (IsInitialized()) standupRoutine = Start(StandUpSequence(position, duration));
}

Routine SoftbodyController::StandUpSequence(float positionY, float duration) {
    struct Move {
        Ref<Object> magnet;
        Vec3 source;
        Vec3 target;
    };
    // Start and end are fixed once, so each frame blends between the same two points and not from
    // wherever the last frame left the magnet.
    std::vector<Move> moves;
    for (const ParticleCategory category : ParticleCategoryGroups::StandUp) {
        const Ref<JellyParticleMagnet> magnet = GetMagnet(category);
        Vec3 target = magnet->InitialTargetPosition();
        if (category == ParticleCategory::LeftFoot || category == ParticleCategory::RightFoot) target.y = positionY;
        moves.push_back({magnet->Owner(), magnet->Position(), target});
    }

    float elapsed = 0;
    do {
        elapsed += Time::Delta();
        // With a duration of 1 and frames of 0.4, the curve is read at 0.4, 0.8 and 1, and the
        // loop ends after the third. A duration of 0 never divides: the first pass goes straight
        // to the end of the curve.
        const float share = standupCurve.Evaluate(elapsed < duration ? elapsed / duration : 1);
        for (const Move& move : moves) move.magnet->SetPosition(Lerp(move.source, move.target, share));
        co_await NextFrame();
    } while (elapsed < duration);
}

}  // namespace Brennik::Tolvik
