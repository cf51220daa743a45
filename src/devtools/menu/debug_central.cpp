/*
 * Runs the debug menu: input toggles it, and while it is visible each GUI pass draws the toolbar,
 * the chosen tab's commands and, if open, the console. A subclass fills the tabs in its setup
 * step, and the toolbar's names are then copied from them, so the two lists must be refreshed
 * together. Commands are drawn by their kind and run from within the drawing code.
 */
#include "devtools/menu/debug_central.h"

#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"

namespace Brennik::Debugging {
namespace {

// How long the opening input is ignored after a toggle, in the unit of the frame delta.
constexpr float InputLock = 0.25f;

// Whole pixels: a height of 1080 gives 21, not 21.6.
float FontSize() { return std::floor(Screen::Size().y * 0.02f); }

int SelectionGrid(const std::string& title, int selected, const std::vector<std::string>& items) {
    if (items.size() < 3) {
        Gui::Label(title);
    } else if (!title.empty()) {
        Gui::Space(FontSize() / 2);
        Gui::Label(title, {.align = Gui::Align::Center});
    }
    // Three columns if they fill every row, else two: 6 items make two rows of three, 5 items make
    // rows of 2, 2 and 1.
    return Gui::SelectionGrid(selected, items, items.size() % 3 == 0 ? 3 : 2);
}

template <class T>
void DrawSlider(IRangeCommand<T>& command) {
    const T before = command.Value();
    Gui::Space(FontSize() / 2);
    Gui::Label(fmt::format("{}: {:g}", command.ToString(), float(before)));
    // For an integer command the cast drops the fraction, so the slider has to reach the next
    // whole number before a change counts.
    const auto after = T(Gui::Slider(float(before), float(command.MinValue()), float(command.MaxValue()),
                                     {.height = Screen::Size().y * 0.04f}));
    Gui::Space(FontSize());
    if (after == before) return;
    // The value goes first, because running the command may read it back.
    command.SetValue(after);
    command.Execute();
}

void DrawCommand(ICommand& command) {
    if (auto* group = dynamic_cast<CommandSubGroup*>(&command)) {
        // Safe to call on each pass, since the group runs a command only when the index differs
        // from its own.
        group->WithSelectedIndex(SelectionGrid(group->Name(), group->SelectedIndex(), group->Names()));
    } else if (auto* toggle = dynamic_cast<IToggleCommand*>(&command)) {
        const int current = toggle->Toggled() ? 1 : 0;
        // Executing flips the state, so it may run only when the other item was picked. Picking
        // the current one does nothing.
        if (SelectionGrid(command.ToString(), current, {"off", "on"}) != current) command.Execute();
    } else if (auto* slider = dynamic_cast<ISliderCommand*>(&command)) {
        DrawSlider(*slider);
    } else if (auto* intSlider = dynamic_cast<IIntSliderCommand*>(&command)) {
        DrawSlider(*intSlider);
    } else if (Gui::Button(ReplaceAll(command.ToString(), "Command", ""))) {
        command.Execute();
    }
}

}  // namespace

void LogBuffer::AppendLogMessage(std::string message) {
    // The oldest message makes room. Messages come in one at a time, so the size can't pass the
    // limit.
    if (messages.size() == MaxLoggedCalls) messages.erase(messages.begin());
    messages.push_back(std::move(message));
}

std::string LogBuffer::GetBufferAsString() const { return Join(messages, "\n"); }

bool DebugCentral::ShouldBeEnabled() { return Host::IsDevelopment(); }

void DebugCentral::OnStart() {
    if (!ShouldBeEnabled()) {
        SetEnabled(false);
        return Destroy(Owner());
    }
    isVisible = false;
    Rebuild();
}

void DebugCentral::Rebuild() {
    // Setup appends, so old tabs would otherwise show twice.
    groups.clear();
    Setup();
    RefreshToolbar();
    // There may be fewer tabs than before, and drawing uses this index unchecked.
    if (toolbarIndex >= int(groups.size())) toolbarIndex = 0;
}

void DebugCentral::OnUpdate() {
    // Input isn't even looked at during the delay, so one long gesture doesn't close the menu it
    // has just opened.
    if (blockDelay > 0) {
        blockDelay -= Time::Delta();
    } else if (ValidateInput()) {
        ToggleVisibility();
    }
}

void DebugCentral::ToggleVisibility() {
    isVisible = !isVisible;
    blockDelay = InputLock;
    if (isVisible) OnOpened();
}

void DebugCentral::ToggleLogVisibility() {
    logVisible = !logVisible;
    if (logVisible) {
        // Listens only while the console is open. Messages logged while it is closed never reach
        // the buffer, but earlier ones stay in it.
        Log::Logged().Add(this, &DebugCentral::LogMessageReceived);
    } else {
        Log::Logged().Remove(this, &DebugCentral::LogMessageReceived);
    }
}

void DebugCentral::RefreshToolbar() {
    toolbarNames.clear();
    for (const CommandGroup& group : groups) toolbarNames.push_back(group.Name);
}

void DebugCentral::OnGui() {
    if (!isVisible || groups.empty()) return;
    const Vec2 covered = Screen::Size() * Vec2(1, std::clamp(size, 0.1f, 1.0f));
    const Gui::Group area = Gui::Area({{0, 0}, covered}, {.fontSize = FontSize(), .background = backgroundColor});
    const Gui::Style bar{.height = FontSize() * 3};

    toolbarIndex = Gui::Toolbar(toolbarIndex, toolbarNames, bar);
    DrawCommands();
    if (logVisible) Gui::Panel(logBuffer.GetBufferAsString(), {.maxHeight = Screen::Size().y / 2});
    if (Gui::Button(logVisible ? "Close Console" : "Open Console", bar)) ToggleLogVisibility();
    if (Gui::Button("CLOSE", bar)) ToggleVisibility();
}

void DebugCentral::DrawCommands() {
    const Gui::Group scroll = Gui::ScrollView();
    const Gui::Group centered = Gui::Row();
    Gui::FlexibleSpace();
    {
        // As wide as the screen's shorter side: 1080 on a screen of 1920 by 1080. The space before
        // and after it keeps it centred.
        const Gui::Group column = Gui::Column({.width = std::min(Screen::Size().x, Screen::Size().y)});
        Gui::Space(FontSize() / 2);
        // A copy, because a command may add groups.
        for (const auto& command : Commands(groups[toolbarIndex].commands)) DrawCommand(*command);
    }
    Gui::FlexibleSpace();
}

}  // namespace Brennik::Debugging
