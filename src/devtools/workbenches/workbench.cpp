/*
 * Prepares a scene in a coroutine, then drives it by keys. `StartSequence` awaits `Setup` before
 * it stores the actions and their legend. Until `actions` has a value, `OnUpdate` does nothing,
 * while `OnGui` already draws the workbench's own controls.
 */
#include "devtools/workbenches/workbench.h"

#include "engine/device/window.h"
#include "engine/gui/gui.h"

namespace Brennik::Tolvik {

Routine AbstractWorkbench::StartSequence() {
    co_await Setup();
    actions = Actions();
    // Must follow the line above, since `CreateInfo` dereferences the optional `actions`.
    info = CreateInfo();
}

namespace {

/// As developers know the keys from their keyboards' own names.
std::string LegendName(Key key) {
    switch (key) {
        case Key::Left: return "LeftArrow";
        case Key::Right: return "RightArrow";
        case Key::Up: return "UpArrow";
        case Key::Down: return "DownArrow";
        default: return NameOf(key);
    }
}

}  // namespace

std::string AbstractWorkbench::CreateInfo() const {
    std::string legend;
    for (const WorkbenchAction& action : *actions)
        legend += fmt::format("[{}] {}\n", LegendName(action.Key), action.Description);
    return legend;
}

void AbstractWorkbench::OnUpdate() {
    // Keeps commands and `OnWorkbenchUpdate` from touching a scene whose `Setup` is still running.
    if (!actions) return;
    for (const WorkbenchAction& action : *actions) {
        if (Input::WentDown(action.Key)) action.Command();
    }
    OnWorkbenchUpdate();
}

void AbstractWorkbench::OnGui() {
    const Gui::Group area = Gui::Area({{0, 0}, Screen::Size()});
    OnGUIWorkbench();
    if (info.empty()) return;
    Gui::FlexibleSpace();
    const Gui::Group row = Gui::Row();
    Gui::Panel(info);
}

}  // namespace Brennik::Tolvik
