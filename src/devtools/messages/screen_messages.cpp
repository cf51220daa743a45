#include "devtools/messages/screen_messages.h"

#include "engine/device/window.h"
#include "engine/gui/gui.h"

namespace Brennik::Debugging {

Routine DebugDialog::Show(std::string message, float duration) {
    const Ref<Object> dialog = Object::Create("DebugDialog");
    dialog->AddComponent<DebugDialog>()->message = std::move(message);
    co_await RealSeconds(duration);
    Destroy(dialog);
    co_await NextFrame();
}

void DebugDialog::OnGui() {
    if (message.empty()) return;
    const Vec2 margin{32, 0};
    const Gui::Group area = Gui::Area({margin, Screen::Size() - margin});
    Gui::FlexibleSpace();
    Gui::Panel(message, {.fontSize = Screen::Size().y * 0.032f, .align = Gui::Align::Center});
    Gui::FlexibleSpace();
}

void DebugSnackbar::ShowAsync(std::string message, float duration) {
    const Ref<DebugSnackbar> snackbar = Object::Create("DebugSnackbar")->AddComponent<DebugSnackbar>();
    snackbar->SetMessage(std::move(message));
    snackbar->ShowAsync(duration);
}

Routine DebugSnackbar::Show(float duration) {
    co_await RealSeconds(duration);
    Destroy(Owner());
}

void DebugSnackbar::OnGui() {
    if (message.empty()) return;
    const Vec2 screen = Screen::Size();
    const auto lines = float(std::ranges::count(message, '\n') + 1);
    const Gui::Group area = Gui::Area({{screen.x * 0.2f, 0}, {screen.x * 0.8f, screen.y}});
    Gui::FlexibleSpace();
    Gui::Panel(message,
               {.height = screen.y * 0.08f * lines, .fontSize = screen.y * 0.04f, .align = Gui::Align::Center});
}

}  // namespace Brennik::Debugging
