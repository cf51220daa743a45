/*
 * Routines that wait frame by frame, so a loading screen can be drawn meanwhile. LoadScenes awaits
 * LoadScene for each name in turn and folds its progress into a total. Nothing is stored here:
 * whether a scene is loaded is asked of Scenes each time.
 */
#include "framework/scenes/scene_helper.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace Brennik::Helpers::SceneHelper {

namespace {

constexpr float MinimumDuration = 0.1f;
constexpr float ProgressBeforeActivation = 0.9f;

}  // namespace

Routine LoadScene(std::string name, std::function<void(float)> onProgress) {
    if (IsLoaded(name)) co_return;
    if (!onProgress) onProgress = [](float) {};

    // Halfway, at 0.05 s, this reports 0.5 * 0.9 = 0.45; the load begins only after 0.9 has been
    // reported.
    for (float elapsed = 0; elapsed < MinimumDuration;) {
        elapsed += Time::RealDelta();
        onProgress(Clamp01(elapsed / MinimumDuration) * ProgressBeforeActivation);
        co_await NextFrame();
    }
    try {
        if (!IsLoaded(name)) Scenes::Load(name);  // another routine may have been faster
    } catch (const ContentError& error) {
        Log::Exception(error, fmt::format("loading the scene {}", name));
        co_return;
    }
    onProgress(1);
    co_await NextFrame();
    onProgress(1);
}

Routine LoadScenes(std::vector<std::string> names, std::function<void(float)> onProgress) {
    for (size_t i = 0; i < names.size(); ++i) {
        // With four names, the third (i = 2) at 0.5 reports (2 + 0.5) / 4 = 0.625.
        co_await LoadScene(names[i], [&](float progress) {
            if (onProgress) onProgress((float(i) + progress) / float(names.size()));
        });
    }
}

Routine UnloadScene(std::string name) {
    // Fetched before the unload, since the loop below waits on this reference until it turns null.
    const Ref<Scene> scene = Scenes::Get(name);
    if (scene) Scenes::Unload(name);
    while (scene) co_await NextFrame();
}

void SetActiveScene(std::string_view name) {
    if (const Ref<Scene> scene = Scenes::Get(name)) Scenes::SetActive(scene);
}

bool IsLoaded(std::string_view name) { return Scenes::IsLoaded(name); }

void Reboot() { Scenes::ReplaceAll("BootLoader"); }

}  // namespace Brennik::Helpers::SceneHelper
