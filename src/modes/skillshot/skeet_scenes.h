#pragma once

#include "framework/scenes/dependency.h"
#include "framework/scenes/standalone_boot_runner.h"

namespace Brennik::Tolvik {

/// The skill-shot mode's two scenes: its screens, and the range.
class TrickShotDependency : public IDependency {
public:
    Routine Load(ProgressCallback onProgress) override;
    Routine Unload() override;
};

/// Lets the range be started alone.
class SkeetBootRunner : public StandaloneBootRunner {
public:
    bool IsReady() const { return isReady; }

protected:
    void OnReady() override;

private:
    bool isReady = false;
};

}  // namespace Brennik::Tolvik
