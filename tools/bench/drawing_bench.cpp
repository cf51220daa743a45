#include <GLES3/gl3.h>

#include "bench/scripted_game.h"
#include "engine/render/render_settings.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "modes/duel/arena/duel_arena.h"
#include "platform/quality/quality_settings.h"

namespace Brennik {
namespace {

constexpr int Frames = 20;
constexpr int WarmingFrames = 8;
constexpr int Medium = 1;
constexpr int ArenaCount = 13;
constexpr std::array MenuTabs{"Level", "Sponkler", "Armory", "Achievements", "Shop", "Settings"};

/// Whole frames, each waited for, once the shaders, pictures and coarser meshes are there.
void DrawFrames(benchmark::State& state, int quality) {
    LoadAsset<Quality::QualityLevels>("quality/levels")->SetCurrent(quality);
    RenderSettings::Current().resolutionScale =
        LoadAsset<Quality::ExtraQualitySettings>("quality/extra")->GetQualityData(quality).resolutionScaling;
    for (int frame = 0; frame < WarmingFrames; ++frame) World::Step(true);
    glFinish();
    for (auto _ : state) {
        World::Step(true);
        glFinish();
    }
}

/// From the draw on, with the soft bodies and the HUD. Gives the arena's name.
std::string DrawFight(benchmark::State& state, size_t arenaIndex, int quality) {
    const std::string path = Content::Read("arenas/all")["arenaList"].At(int(arenaIndex)).AsText();
    Content::Override(fmt::format("ArenaGroupAsset.arenaList=[{}]", path));
    ScriptedGame game("Duel");
    game.Play({"autoplay expert", "until state DuelDuellingState", "wait 0.5"});
    DrawFrames(state, quality);
    return Template::Load(path).Name();
}

void DrawDuel(benchmark::State& state) { state.SetLabel(DrawFight(state, size_t(state.range()), Medium)); }

void DrawQuality(benchmark::State& state) {
    state.SetLabel(Content::Read("quality/levels")["levels"].At(int(state.range()))["name"].AsText());
    DrawFight(state, 0, int(state.range()));
}

void DrawMenu(benchmark::State& state) {
    const char* tab = MenuTabs.at(size_t(state.range()));
    ScriptedGame game("BootLoader");
    game.Play({"campaign 2", "wait 2"});
    if (state.range() > 0) game.Play({fmt::format("tap \"{}\"", tab), "wait 2"});  // the first is open already
    DrawFrames(state, Medium);
    state.SetLabel(tab);
}

void ByTheClock(benchmark::internal::Benchmark* run) {
    run->Iterations(Frames)->MeasureProcessCPUTime()->UseRealTime();
}

SCRIPTED_BENCHMARK(DrawDuel)->DenseRange(0, ArenaCount - 1)->Apply(ByTheClock);
SCRIPTED_BENCHMARK(DrawQuality)->Arg(0)->Arg(2)->Arg(3)->Apply(ByTheClock);
SCRIPTED_BENCHMARK(DrawMenu)->DenseRange(0, MenuTabs.size() - 1)->Apply(ByTheClock);

}  // namespace
}  // namespace Brennik
