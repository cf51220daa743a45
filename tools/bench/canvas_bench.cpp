#include <benchmark/benchmark.h>

#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

void HiddenScreens(benchmark::State& state) {
    Scenes::Load("KitGallery");
    const Ref<Object> shown = Scenes::FindObject("Gallery");
    while (Scenes::ObjectCount() < 5000) Instantiate(shown)->AddComponent<Group>()->SetAlpha(0);
    const Ref<Label> counter = shown->Find("Coins")->GetInChildren<Label>();
    World::Step();
    for (auto _ : state) {
        counter->SetText(std::to_string(Time::FrameCount()));
        World::Step();
    }
    state.SetLabel("5,000 hidden elements and a text that changes every frame; aim: under 100 us");
    World::Reset();
}
BENCHMARK(HiddenScreens)->Unit(benchmark::kMicrosecond);

void DrawKitGallery(benchmark::State& state) {
    Screen::Resize(1280, 720);
    Scenes::Load("KitGallery");
    World::Step(true);
    for (auto _ : state) {
        World::Draw();
        benchmark::DoNotOptimize(Window::Capture());  // waits for the picture
    }
    state.SetLabel("a crowded menu at 1280x720; aim: under 16 ms on the software renderer");
    World::Reset();
}
BENCHMARK(DrawKitGallery)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace Brennik
