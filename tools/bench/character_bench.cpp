/*
 * Times the physics work of one standing character by calling its magnets and soft body directly
 * rather than through a whole world step. World steps are used only beforehand, to let it settle
 * on a floor.
 */
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "characters/jelly/jelly_particle_magnet.h"
#include "engine/scene/world.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik {
namespace {

/// One fixed step of a standing duellist: magnets, the search for colliders, the solver and the contact reports.
void CharacterStep(benchmark::State& state) {
    // A height of 1 centred at -0.5 puts the top of the floor at 0.
    Instantiate(Template::FromNode(
        ParseYaml("{layer: Ground, components: {Collider: {size: [10, 1, 3], center: [0, -0.5, 0]}}}", "floor")));
    const Ref<Object> character = Instantiate(Template::Load("characters/roster/default"));
    for (int frame = 0; frame < 120; ++frame) World::Step();

    const Ref<SoftBody> body = character->GetInChildren<SoftBody>();
    const std::vector<Ref<JellyParticleMagnet>> magnets = character->GetAllInChildren<JellyParticleMagnet>();
    const size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        for (const Ref<JellyParticleMagnet>& magnet : magnets) magnet->OnFixedUpdate();
        body->Step();
    }
    // A total over the whole loop, not an average, so it grows with the number of iterations
    // unless steps allocate nothing.
    const size_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocations"] = double(allocations);
    state.SetLabel(fmt::format("{} particles, {} contacts", body->ParticleCount(), body->Solver().Contacts().size()));
    World::Reset();
}
BENCHMARK(CharacterStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brennik::Tolvik
