/*
 * Measures two costs of the scene system: stepping a world of 5000 idle components, with the
 * allocations it makes, and copying a tree of 50 objects.
 */
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

class Idler : public Component {
public:
    // About 31 years, so a started routine stays waiting throughout the run.
    Routine WaitLong() { co_await Seconds(1e9f); }

    Ref<Object> neighbour;
    float speed = 1;

    REFLECT(Idler, Component, neighbour, speed)
};

void IdleFrame(benchmark::State& state) {
    for (int i = 0; i < 5000; ++i) {
        const Ref<Idler> idler = Object::Create("Idler")->AddComponent<Idler>();
        // A fifth of the components also have a waiting routine.
        if (i < 1000) idler->Start(idler->WaitLong());
    }
    World::Step();
    size_t allocations = 0;
    for (auto _ : state) {
        // Taken close around the step, so only its own allocations are added; the counter then
        // divides the sum by the iterations.
        const size_t before = AllocationCount();
        World::Step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    World::Reset();
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

void Instantiate50Objects(benchmark::State& state) {
    const Ref<Object> original = Object::Create("Original");
    // Counting from 1 makes 49 parts, which with their parent are 50 objects. Each part refers
    // back to the root of the tree being copied.
    for (int i = 1; i < 50; ++i) Object::Create("Part", original)->AddComponent<Idler>()->neighbour = original;
    for (auto _ : state) {
        const Ref<Object> copy = Instantiate(original);
        // Only the copying is timed. The copy is destroyed meanwhile, so that copies don't pile
        // up.
        state.PauseTiming();
        Destroy(copy);
        World::Step();
        state.ResumeTiming();
    }
    World::Reset();
}
BENCHMARK(Instantiate50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brennik
