#pragma once

#include "engine/device/input.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// A key of a workbench.
struct WorkbenchAction {
    Engine::Key Key;
    std::function<void()> Command;
    std::string Description;
};

/// Something that is prepared, and then driven by keys.
class IWorkbenchContext {
public:
    virtual ~IWorkbenchContext() = default;

    /// In the order of the legend.
    virtual std::vector<WorkbenchAction> Actions() = 0;
    virtual Routine Setup() = 0;
};

/// The base of the scenes that exercise one piece of the game alone. Once set up, it runs its keys' commands and shows
/// their legend.
class AbstractWorkbench : public Component, public IWorkbenchContext {
public:
    void OnStart() override { Start(StartSequence()); }
    void OnUpdate() override;
    void OnGui() override;

protected:
    /// Each frame after the keys, once it is set up.
    virtual void OnWorkbenchUpdate() {}
    /// Its own controls, from the top left; also while it is being set up.
    virtual void OnGUIWorkbench() {}

private:
    Routine StartSequence();
    std::string CreateInfo() const;

    std::optional<std::vector<WorkbenchAction>> actions;
    std::string info;
};

}  // namespace Brennik::Tolvik
