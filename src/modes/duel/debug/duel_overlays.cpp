/*
 * Draws three text overlays afresh in each OnGui call, from the state machines and blackboards
 * found on the same object. Helpers turn a missing machine, state or blackboard into an empty
 * string or null, so the duel's own panels can be drawn before the duel is set up. Layout groups
 * are kept in locals while the panels in them are drawn, and flexible spaces push the panels to an
 * edge or the middle.
 */
#include "modes/duel/debug/duel_overlays.h"

#include "bots/dirad/dirad_state_machine.h"
#include "engine/core/files.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "modes/duel/duel_blackboard.h"

namespace Brennik::Tolvik {

REGISTER(DiradStateMachineDebug)
REGISTER(DuelStateMachineDebug)
REGISTER(ArenaDebug)

namespace {

constexpr float Inset = 16;

Gui::Group WholeScreen() {
    // At 1080 pixels high, 2% is 21.6, rounded down to a font size of 21.
    return Gui::Area({Vec2(Inset), Screen::Size() - Inset}, {.fontSize = std::floor(Screen::Size().y * 0.02f)});
}

std::string StateName(Ref<States::StateMachineBase> machine) {
    return machine && machine->CurrentState() ? machine->CurrentState()->Name() : "";
}

const DuelBlackboard* BlackboardOf(Ref<DuelStateMachine> machine) {
    return machine && machine->HasBlackboard() ? &machine->Blackboard() : nullptr;
}

}  // namespace

void DiradStateMachineDebug::OnGui() {
    // Every duellist carries one, and only a bot has something to show.
    const auto machine = GetComponent<DiradStateMachine>();
    if (!machine) return;
    const Gui::Group area = WholeScreen();
    Gui::FlexibleSpace();
    const Gui::Group row = Gui::Row();
    // The spare width goes before the panels for a bot on the right, and after them for one on the
    // left.
    if (!isOnLeftSide) Gui::FlexibleSpace();
    Gui::Panel("DiradState");
    Gui::Panel(fmt::format("{0}\nLastFallCheck: {1}", StateName(machine),
                           machine->Blackboard().FallFrameCheck.GetLastFallState()));
    if (isOnLeftSide) Gui::FlexibleSpace();
}

void DuelStateMachineDebug::OnGui() {
    const auto machine = GetComponent<DuelStateMachine>();
    const DuelBlackboard* duel = BlackboardOf(machine);
    const Gui::Group area = WholeScreen();
    const Gui::Group row = Gui::Row();
    Gui::Panel("DuelState");
    Gui::Panel(StateName(machine));
    Gui::Panel(fmt::format("Player win streak {0}", duel ? fmt::format("{}", duel->Session.wins) : ""));
    Gui::Panel(fmt::format("Fastest kill time {0}", duel ? fmt::format("{}", duel->Session.fastestKillTime) : ""));
    Gui::FlexibleSpace();
}

bool ArenaDebug::ShouldBeEnabled() { return Host::IsDevelopment(); }

void ArenaDebug::OnCreate() {
    // Leaves before the preference is touched, so outside a development build it is neither read
    // nor written here.
    if (!ShouldBeEnabled()) return SetEnabled(false);
    // Stores an explicit "0" the first time, so the key exists and the overlay starts off.
    if (!Preferences::Get(Preference)) Preferences::Set(Preference, "0");
    SetEnabled(Preferences::Get(Preference) == "1");
}

void ArenaDebug::OnGui() {
    const DuelBlackboard* duel = BlackboardOf(GetComponent<DuelStateMachine>());
    if (!duel || !duel->CurrentArena) return;
    const Gui::Group area = WholeScreen();
    Gui::FlexibleSpace();
    const Gui::Group row = Gui::Row();
    Gui::Panel(duel->CurrentArena->ArenaName());
    Gui::FlexibleSpace();
}

}  // namespace Brennik::Tolvik
