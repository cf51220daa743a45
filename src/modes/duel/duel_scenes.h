#pragma once

#include "framework/scenes/dependency.h"
#include "framework/scenes/standalone_boot_runner.h"

namespace Brennik::Tolvik {

/// Loads and unloads the duel's two scenes, for its host.
class DuelDependency : public IDependency {
public:
    Routine Load(ProgressCallback onProgress) override;
    Routine Unload() override;
};

/// Readies the duel's scene once its companions are there, and begins it when there is no host to do so.
class DuelBootRunner : public StandaloneBootRunner {
protected:
    void OnReady() override;
};

}  // namespace Brennik::Tolvik
