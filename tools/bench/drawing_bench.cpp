#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/device/window.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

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

#define DRAWING_BENCHMARK(name, ...)                                   \
    BENCHMARK_CAPTURE(DrawShowcase, name, RenderSettings{__VA_ARGS__}) \
        ->Unit(benchmark::kMillisecond)                                \
        ->MeasureProcessCPUTime()                                      \
        ->UseRealTime()

DRAWING_BENCHMARK(Plainest, 1, ShadowQuality::Off, 1, false);
DRAWING_BENCHMARK(NoShadows, 1, ShadowQuality::Off);
DRAWING_BENCHMARK(HardShadows, 1, ShadowQuality::Hard);
DRAWING_BENCHMARK(SoftShadows, 1, ShadowQuality::Soft);
DRAWING_BENCHMARK(SoftShadowsFourSamples, 4, ShadowQuality::Soft);

}  // namespace
}  // namespace Brennik
