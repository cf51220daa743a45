/*
 * Loads the scenes that the chosen path asks for, under a canvas that is hidden once they are
 * there.
 */
#include "app/boot_loader.h"

#include "framework/scenes/scene_helper.h"

namespace Brennik::Tolvik {

using namespace Helpers;

Routine BootLoader::BootSequence() {
    canvas->SetActive(true);
    // The full start reports no progress to this widget, so the widget is shown only for the other
    // paths.
    loadingWidget->SetVisibility(path != BootPath::Full);
    co_await LoadPath();
    canvas->SetActive(false);
    isRebootEnabled = true;
}

Routine BootLoader::LoadPath() {
    switch (path) {
        case BootPath::Full:
            co_await SceneHelper::LoadScene("Splash");
            SceneHelper::SetActiveScene("Splash");
            co_await SceneHelper::LoadScene("Audio");  // already now, because the logos have sounds
            co_await SceneHelper::LoadScene("Application");
            break;
        case BootPath::Tutorial: co_await LoadAlone({"Tutorial"}); break;
        case BootPath::Duel: co_await LoadAlone({"Duel-UI", "Duel"}); break;
        case BootPath::Skeet: co_await LoadAlone({"Skeet-UI", "Skeet"}); break;
        case BootPath::Debug: co_await LoadAlone({"DebugEnvironment"}); break;
        case BootPath::Fonts: co_await LoadAlone({"Fonts-UI"}); break;
        // Both load nothing, and BootSequence goes straight on to hide the canvas.
        case BootPath::None:
        case BootPath::Quality: break;
    }
}

Routine BootLoader::LoadAlone(std::vector<std::string> scenes) {
    co_await SceneHelper::LoadScenes(scenes, [this](float progress) { loadingWidget->SetProgress(progress); });
    // The order of the list matters, and it must not be empty: of Duel-UI and Duel, it is Duel
    // that becomes active.
    SceneHelper::SetActiveScene(scenes.back());
}

REGISTER(BootLoader)

}  // namespace Brennik::Tolvik
