#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core/probe.h"
#include "engine/core/random.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "modes/duel/arena/duel_arena.h"

namespace Brennik {
namespace {

/// A whole picture of the first arena at 1280x720, waited for.
void DrawShowcase(benchmark::State& state, RenderSettings settings) {
    Screen::Resize(1280, 720);
    Scenes::Load("Showcase");
    RenderSettings::Current() = settings;
    World::Step(true);
    glFinish();
    for (auto _ : state) {
        World::Draw();
        glFinish();
    }
    if (settings.samples == 1) state.SetLabel("aim: under 33 ms on a software renderer");
    World::Reset();
}

/// The same of each arena, empty, from where the duel's camera stands.
void DrawArena(benchmark::State& state) {
    Screen::Resize(1280, 720);
    const Template arena = LoadAsset<Tolvik::ArenaGroupAsset>("arenas/all")->All().at(size_t(state.range()));
    Instantiate(arena);
    const Ref<Camera> camera = Object::Create("Camera")->AddComponent<Camera>();
    camera->Owner()->SetPose({0, 2.3f, -9.5f}, FromEuler({5.5f, 0, 0}));
    RenderSettings::Current() = {1, ShadowQuality::Hard};
    World::Step(true);
    glFinish();
    for (auto _ : state) {
        World::Draw();
        glFinish();
    }
    state.SetLabel(arena.Name() + "; aim: under 33 ms on a software renderer");
    World::Reset();
}

BENCHMARK(DrawArena)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void Run(int frames) {
    for (int frame = 0; frame < frames; ++frame) World::Step();
}

void TapAt(Vec2 point) {
    Input::Feed::Press(0, point);
    Input::Feed::Lift(0);
    Run(60);
}

/// Through the pickers of the duel started alone, up to the moment before the draw. False when it never comes.
bool EnterDuel() {
    for (int second = 0; second < 30; ++second) {
        const Probe screen = Probe::Take();
        if (std::ranges::count(screen.states, "DuelPreDuellingState") > 0) return true;
        const auto next = std::ranges::find_if(screen.buttons, [](const Probe::Button& button) {
            return button.text == "Boardwalk" || button.name == "Select";
        });
        TapAt(next == screen.buttons.end() ? Screen::Size() * Vec2(0.5f, 0.8f) : next->position);
    }
    return false;
}

/// Whole frames of the real duel at 1280x720, with its soft bodies and its HUD.
void DrawDuel(benchmark::State& state, RenderSettings settings) {
    Screen::Resize(1280, 720);
    Random::Seed(1);
    Scenes::SetActive(Scenes::Load("Duel"));
    RenderSettings::Current() = settings;
    Run(60);
    if (!EnterDuel()) state.SkipWithError("the duel did not begin");
    Run(120);
    World::Draw();
    glFinish();
    for (auto _ : state) {
        World::Step(true);
        glFinish();
    }
    state.SetLabel("aim: under 33 ms on a software renderer");
    World::Reset();
}

#define DRAWING_BENCHMARK(scene, name, ...)                     \
    BENCHMARK_CAPTURE(scene, name, RenderSettings{__VA_ARGS__}) \
        ->Unit(benchmark::kMillisecond)                         \
        ->MeasureProcessCPUTime()                               \
        ->UseRealTime()

DRAWING_BENCHMARK(DrawShowcase, Plainest, 1, ShadowQuality::Off, 1, false);
DRAWING_BENCHMARK(DrawShowcase, NoShadows, 1, ShadowQuality::Off);
DRAWING_BENCHMARK(DrawShowcase, HardShadows, 1, ShadowQuality::Hard);
DRAWING_BENCHMARK(DrawShowcase, SoftShadows, 1, ShadowQuality::Soft);
DRAWING_BENCHMARK(DrawShowcase, SoftShadowsFourSamples, 4, ShadowQuality::Soft);
DRAWING_BENCHMARK(DrawDuel, Low, 1, ShadowQuality::Off, 0.625f);
DRAWING_BENCHMARK(DrawDuel, Medium, 1, ShadowQuality::Hard);

}  // namespace
}  // namespace Brennik
