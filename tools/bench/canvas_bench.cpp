/*
 * Times a world step while thousands of objects sit under groups at zero alpha and one visible
 * label keeps changing.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

void HiddenScreens(benchmark::State& state) {
    Scenes::Load("KitGallery");
    const Ref<Object> shown = Scenes::FindObject("Gallery");
    while (Scenes::ObjectCount() < 5000) Instantiate(shown)->AddComponent<Group>()->SetAlpha(0);
    const Ref<Label> counter = shown->Find("Coins")->GetInChildren<Label>();
    // One step before the loop keeps the first frame after the copying out of the timing.
    World::Step();
    for (auto _ : state) {
        counter->SetText(std::to_string(Time::FrameCount()));
        World::Step();
    }
    World::Reset();
}
BENCHMARK(HiddenScreens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brennik
