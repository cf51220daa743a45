#include "devtools/workbenches/rigs/log_capture.h"
#include "engine/core/strings.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Shows the log on the screen, for the scenes whose result is what they log.
class LogView final : public Component {
    void OnGui() override {
        if (log->Text().empty()) return;
        const Vec2 screen = Screen::Size();
        const Gui::Group area = Gui::Area({{0, 0}, screen * size}, {.fontSize = std::floor(screen.y * 0.024f)});
        const Gui::Group scroll = Gui::ScrollView();
        Gui::Panel(ReplaceAll(log->Text(), "\t", "  |  "), {.align = Gui::Align::Left});
    }

    void OnEnable() override { log.emplace(); }
    void OnDisable() override { log.reset(); }

    Vec2 size{0.45f, 0.4f};  // shares of the screen
    std::optional<LogCapture> log;

    REFLECT(LogView, Component, size)
};

REGISTER(LogView)

}  // namespace Brennik::Tolvik
