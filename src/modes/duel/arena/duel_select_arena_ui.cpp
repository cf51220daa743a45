/*
 * Draws a page of ten arena buttons, with one for all arenas and one to page on.
 */
#include "modes/duel/arena/duel_select_arena_ui.h"

#include "engine/device/window.h"
#include "engine/gui/gui.h"

namespace Brennik::Tolvik {

REGISTER(DuelSelectArenaUI)

namespace {

constexpr size_t pageSize = 10;

bool Button(std::string_view label) {
    // A screen 1000 high gives text of size 32.
    return Gui::Button(fmt::format("<size={}>{}</size>", Screen::Height() * 32 / 1000, label), {.grow = 1});
}

}  // namespace

void DuelSelectArenaUI::OnGui() {
    const Gui::Group area = Gui::Area({Screen::Size() * Vec2(0.3f, 0.06f), Screen::Size() * Vec2(0.7f, 0.94f)});
    {
        const Gui::Group row = Gui::Row({.grow = 1});
        if (Button("ALL")) OnSelectArena({});
        if (Button("+10")) arenaIndex += pageSize;
    }
    for (size_t i = 0; i < pageSize && !arenas.empty(); ++i) {
        // Wraps round: with 12 arenas and an index of 10, the page shows 10, 11 and then 0 to 7.
        // Fewer than ten arenas repeat.
        const Template arena = arenas[(arenaIndex + i) % arenas.size()];
        if (Button(arena.Name())) OnSelectArena(arena);
    }
}

}  // namespace Brennik::Tolvik
