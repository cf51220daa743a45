/*
 * Loads the duel's world and screens together, makes the world the active scene, and unloads them
 * one at a time. In the Auto environment it also finds the state machine and begins a duel,
 * reloading the world when that ends; in other modes it stops after readying the scene.
 */
#include "modes/duel/duel_scenes.h"

#include "common/application_environment.h"
#include "framework/scenes/scene_helper.h"
#include "modes/duel/debug/duel_overlays.h"
#include "modes/duel/duel_state_machine.h"

namespace Brennik::Tolvik {

REGISTER(DuelBootRunner)

namespace {

constexpr const char* WorldScene = "Duel";
constexpr const char* ScreensScene = "Duel-UI";

}  // namespace

Routine DuelDependency::Load(ProgressCallback onProgress) {
    co_await Helpers::SceneHelper::LoadScenes({ScreensScene, WorldScene}, onProgress);
    Helpers::SceneHelper::SetActiveScene(WorldScene);
}

Routine DuelDependency::Unload() {
    co_await Helpers::SceneHelper::UnloadScene(WorldScene);
    co_await Helpers::SceneHelper::UnloadScene(ScreensScene);
}

void DuelBootRunner::OnReady() {
    // ArenaDebug is left alone, as it switches itself on or off by its preference.
    DisableScripts<DuelStateMachineDebug>();
    DisableScripts<DiradStateMachineDebug>();
    Helpers::SceneHelper::SetActiveScene(WorldScene);
    if (ApplicationEnvironment::Mode() != EnvironmentMode::Auto) return;

    // With no menu to go back to, quitting starts afresh.
    const Ref<DuelStateMachine> machine = Scenes::Find<DuelStateMachine>();
    machine->Communication()->OnEnd.Add(this, [](Ref<IGameMode>) { Scenes::ReplaceAll(WorldScene); });
    machine->BeginAlone();
}

}  // namespace Brennik::Tolvik
