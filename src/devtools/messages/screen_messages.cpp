/*
 * Shows messages on screen by creating an object for each, which draws itself on every GUI pass
 * and is destroyed after its time. The dialog's routine can be awaited by its caller, while the
 * snackbar starts its own and returns at once. An empty message draws nothing.
 */
#include "devtools/messages/screen_messages.h"

#include "engine/device/window.h"
#include "engine/gui/gui.h"

namespace Brennik::Debugging {

Routine DebugDialog::Show(std::string message, float duration) {
    const Ref<Object> dialog = Object::Create("DebugDialog");
    dialog->AddComponent<DebugDialog>()->message = std::move(message);
    co_await RealSeconds(duration);
    Destroy(dialog);
    // One more frame, so that the caller goes on after the dialog has left the screen.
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

void DebugSnackbar::SetMessage(std::string value) {
    message = std::move(value);
    // Sets the bar's height: two lines have one break between them, and a break at the end adds an
    // empty line.
    lines = int(std::ranges::count(message, '\n')) + 1;
}

Rect DebugSnackbar::Bar() const {
    const Vec2 screen = Screen::Size();
    const Vec2 size{screen.x * 0.6f, screen.y * 0.08f * float(lines)};
    // Centred across, 8 above the edge: on 1000 by 500, one line gives a bar of 600 by 40 at (200,
    // 452).
    const Vec2 corner{(screen.x - size.x) / 2, screen.y - size.y - 8};
    return {corner, corner + size};
}

void DebugSnackbar::OnGui() {
    if (message.empty()) return;
    const Rect bar = Bar();
    const Gui::Group area = Gui::Area(bar);
    Gui::Panel(message,
               {.height = bar.Size().y, .fontSize = std::floor(Screen::Size().y * 0.04f), .align = Gui::Align::Center});
}

}  // namespace Brennik::Debugging
