/*
 * Lays a coloured rectangle over the screen for each configured item, worked out by `AreaOf` at
 * every draw, so it follows a change of screen size.
 */
#include "devtools/overlays/ui_safe_area.h"

#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "ui/widgets/section_alignment.h"

namespace Brennik::Tolvik {

REGISTER(UISafeArea)

namespace {

constexpr float MenuBarsHeight = 270;

}

Rect UISafeArea::AreaOf(UISafeAreaType type) {
    const Vec2 screen = Screen::Size();
    const Rect safe = Screen::SafeArea();
    switch (type) {
        case UISafeAreaType::Full: return {Vec2(0), screen};
        // The safe area counts y from the bottom, so its edges swap: 60 to 1900 on a screen 2000
        // high becomes 100 to 1940.
        case UISafeAreaType::Safe: return {{safe.min.x, screen.y - safe.max.y}, {safe.max.x, screen.y - safe.min.y}};
        case UISafeAreaType::Section: return {{0, UIUtils::CalculateSectionOffset(MenuBarsHeight)}, screen};
    }
    return {};
}

void UISafeArea::OnGui() {
    for (const UISafeAreaItem& item : areas) {
        const Gui::Group tint = Gui::Area(AreaOf(item.type), {.background = item.color});
    }
}

}  // namespace Brennik::Tolvik
