#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/files.h"
#include "playtest/playtest.h"

namespace Brennik {

/// The real game at 1280x720 on a new data folder, played by lines of a playtest script while it lives.
class ScriptedGame {
public:
    explicit ScriptedGame(const std::string& scene);
    ~ScriptedGame();

    /// Throws a `Playtest::Failure` when the game doesn't follow.
    void Play(std::initializer_list<std::string_view> lines);
    /// The processor time of each frame since the last call, in milliseconds.
    std::vector<float> TakeFrameTimes() { return session.TakeFrameTimes(); }

private:
    Path usualFolder = Files::DataFolder();
    TemporaryFolder data;
    Playtest::Session session;
};

/// Wraps a benchmark so that a script that fails is reported as its error.
template <void (*Benchmark)(benchmark::State&)>
void Guarded(benchmark::State& state) {
    try {
        Benchmark(state);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

#define SCRIPTED_BENCHMARK(name) BENCHMARK(Guarded<name>)->Name(#name)->Unit(benchmark::kMillisecond)

}  // namespace Brennik
