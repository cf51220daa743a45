/*
 * Loads the companion scenes only when started alone, but calls OnReady in either case.
 */
#include "framework/scenes/standalone_boot_runner.h"

#include "framework/scenes/scene_helper.h"

namespace Brennik::Tolvik {

REGISTER(StandaloneBootRunner)

Routine StandaloneBootRunner::BootSequence() {
    if (IsStandalone()) co_await Helpers::SceneHelper::LoadScenes(scenes);
    OnReady();
}

}  // namespace Brennik::Tolvik
