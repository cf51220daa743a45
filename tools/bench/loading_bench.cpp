/*
 * Times the loading of each listed scene from a cleared world, with an empty data folder.
 */
#include <benchmark/benchmark.h>

#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

/// With all its content unread.
void LoadScene(benchmark::State& state, const char* name) {
    const TemporaryFolder data;
    Files::SetDataFolder(data.GetPath());
    for (auto _ : state) {
        Scenes::Load(name);
        // Clearing the world is left out of the time, but must happen before the next load.
        state.PauseTiming();
        World::Reset();
        state.ResumeTiming();
    }
}

// Initialized before main runs, so the benchmarks are registered by the time main filters and
// starts them.
[[maybe_unused]] const bool registered = [] {
    for (const char* name :
         {"Splash", "Audio", "Application", "Application-UI", "Duel-UI", "Duel", "Tutorial", "Skeet-UI", "Skeet"}) {
        benchmark::RegisterBenchmark(fmt::format("LoadScene/{}", name).c_str(), LoadScene, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    return true;
}();

}  // namespace
}  // namespace Brennik
