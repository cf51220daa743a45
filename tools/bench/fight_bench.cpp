/*
 * Times world steps of two armed characters fighting on a wide floor. The ground and pools come
 * first, then both characters, then their builders, since each builder needs the other character
 * as its target. Soft bodies are started and given time to settle before aiming and shooting
 * begin.
 */
#include <benchmark/benchmark.h>

#include "bots/dirad/dirad_extender.h"
#include "engine/scene/world.h"

namespace Brennik::Tolvik {
namespace {

/// A whole frame, drawing apart, of two bots who fight with shotguns, knock each other over and never die.
void FightFrame(benchmark::State& state) {
    constexpr const char* ground =
        "{layer: Ground, components: {Collider: {size: [400, 1, 400], center: [0, -0.5, 0]}, PoseController: {},"
        " StaticProp: {materialType: Ground}}}";
    Instantiate(Template::FromNode(ParseYaml(ground, "ground")));
    Instantiate(Template::Load("weapons/pools"));
    Instantiate(Template::Load("effects/pools"));
    // Side -1 stands at -3.14 along the right axis and looks right, and side 1 mirrors it, so the
    // two face each other.
    const auto place = [](float side) {
        return Instantiate<Character>(Template::Load("characters/roster/default"), Axis::Right * 3.14f * side,
                                      LookRotation(Axis::Left * side));
    };
    const std::array bots{place(-1), place(1)};
    PlayerStats stats = PlayerStatsStub();
    stats.interruptionTime = 0;
    for (const int i : {0, 1}) {
        DiradBuilder(bots[i])
            .Weapon(LoadAsset<WeaponItem>("weapons/items/shotgun"))
            .Stats(stats)
            .Target(bots[1 - i]->GetInfo())
            .Build();
    }
    for (int frame = 0; frame < 10; ++frame) World::Step();
    for (const Ref<Character>& bot : bots) bot->Start(bot->EnableSoftbody());
    for (int frame = 0; frame < 30; ++frame) World::Step();
    PoseControllerBuilder().AddCharacter(bots[0]).AddCharacter(bots[1]).Build()->SetIsAiming(true);
    for (const Ref<Character>& bot : bots) {
        bot->Ready(true);
        bot->SetShooting(true);
    }

    double shots = 0;
    for (auto _ : state) {
        World::Step();
        for (const Ref<Character>& bot : bots) {
            // Restored after each step, so damage can't add up from one frame to the next.
            bot->ResetHealth(1000);
            shots += bot->GetInfo().Weapon.ActiveProjectiles();
        }
    }
    // A projectile counts once for each frame it is active, so this is the mean number in flight,
    // not the number fired.
    state.SetLabel(fmt::format("{:.0f} shots in the air", shots / double(state.iterations())));
    World::Reset();
}
// As long as a round may last: the bots drift apart in an endless one.
BENCHMARK(FightFrame)->Iterations(30 * 60)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brennik::Tolvik
