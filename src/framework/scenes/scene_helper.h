#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

/// Loads and unloads scenes as routines that a loading screen can follow.

namespace Brennik::Helpers::SceneHelper {

/// Adds the scene unless it is loaded, taking a moment of real time at least. An unknown or broken one is logged.
Routine LoadScene(std::string name, std::function<void(float)> onProgress = {});
/// One after another, each with an equal share of the progress.
Routine LoadScenes(std::vector<std::string> names, std::function<void(float)> onProgress = {});
Routine UnloadScene(std::string name);
/// Does nothing unless it is loaded.
void SetActiveScene(std::string_view name);
bool IsLoaded(std::string_view name);
/// Closes every scene and starts again from the boot scene.
void Reboot();

}  // namespace Brennik::Helpers::SceneHelper
