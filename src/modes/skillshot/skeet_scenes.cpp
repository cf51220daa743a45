/*
 * Loads the screens together with the range, makes the range the active scene, and unloads the
 * range before the screens. When the range is started alone, the boot runner raises the flag that
 * `SkeetStateMachine` waits for.
 */
#include "modes/skillshot/skeet_scenes.h"

#include "framework/scenes/scene_helper.h"

namespace Brennik::Tolvik {
namespace {

constexpr const char* Range = "Skeet";
constexpr const char* Screens = "Skeet-UI";

}  // namespace

REGISTER(SkeetBootRunner)

Routine TrickShotDependency::Load(ProgressCallback onProgress) {
    co_await Helpers::SceneHelper::LoadScenes({Screens, Range}, std::move(onProgress));
    Helpers::SceneHelper::SetActiveScene(Range);
}

Routine TrickShotDependency::Unload() {
    co_await Helpers::SceneHelper::UnloadScene(Range);
    co_await Helpers::SceneHelper::UnloadScene(Screens);
}

void SkeetBootRunner::OnReady() {
    Helpers::SceneHelper::SetActiveScene(Range);
    isReady = true;
}

}  // namespace Brennik::Tolvik
