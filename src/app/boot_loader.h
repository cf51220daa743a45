#pragma once

#include "ui/covers/loading_widget.h"

namespace Brennik::Tolvik {

/// What a start loads: the whole game, or for a developer one mode alone.
ENUMERATION(BootPath, None, Tutorial, Duel, Skeet, Debug, Quality, Full, Fonts)

/// The first scene's only job: it loads the others, and then gets out of sight.
class BootLoader final : public Component {
public:
    void OnStart() override { Start(BootSequence()); }

    bool IsRebootEnabled() const { return isRebootEnabled; }

private:
    Routine BootSequence();
    Routine LoadPath();
    /// The last scene becomes the active one.
    Routine LoadAlone(std::vector<std::string> scenes);

    BootPath path = BootPath::Full;
    Ref<Object> canvas;
    Ref<UILoadingWidget> loadingWidget;
    bool isRebootEnabled = false;

    REFLECT(BootLoader, Component, path, canvas, loadingWidget)
};

}  // namespace Brennik::Tolvik
