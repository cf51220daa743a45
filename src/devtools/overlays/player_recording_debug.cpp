/*
 * Draws the figures in `stats` as a table of names and values, centred on the screen. Two switches
 * decide whether the component is enabled: the override always takes effect and remembers an off,
 * and the plain one gives way while that off stands. The first instance created is kept, and later
 * ones destroy themselves.
 */
#include "devtools/overlays/player_recording_debug.h"

#include "engine/device/window.h"
#include "engine/gui/gui.h"

namespace Brennik::Tolvik {

REGISTER(PlayerRecordingDebug)

void PlayerRecordingDebug::SetOverrideVisibility(bool value) {
    // True clears the flag too, which hands control back to `SetVisibility`.
    overridden = !value;
    SetEnabled(value);
}

void PlayerRecordingDebug::SetVisibility(bool value) {
    if (!overridden) SetEnabled(value);
}

void PlayerRecordingDebug::OnValidate() {
    // Above 1, the corners worked out in `OnGui` would fall outside the screen; below 0, they
    // would change places.
    width = Clamp01(width);
    height = Clamp01(height);
}

void PlayerRecordingDebug::OnCreate() {
    if (instance) return Destroy(this);
    instance = this;
}

void PlayerRecordingDebug::OnGui() {
    const HitDistribution& hits = stats.hitDistribution;
    const std::pair<const char*, float> rows[] = {
        {"Successful Draw Rate", stats.successfulDrawRate},
        {"Reaction Time", stats.reactionTime},
        {"Hit Rate", stats.hitRate},
        {"First Shot", stats.aimSpeed.firstShot},
        {"Consecutive Shots", stats.aimSpeed.consecutiveShots},
        {"Head", hits.GetHits(HitArea::Head)},
        {"Chest", hits.GetHits(HitArea::Chest)},
        {"Leg", hits.GetHits(HitArea::Leg)},
        {"Arm", hits.GetHits(HitArea::Arm)},
        {"DeadMeat", hits.GetHits(HitArea::DeadMeat)},
        {"InterruptionTime", stats.interruptionTime},
        {"InterruptionFalloff", stats.interruptionFalloff},
    };

    const Vec2 screen = Screen::Size();
    const Vec2 size = screen * Vec2(width, height);
    // On a screen of 1920 by 1080, a width of 0.25 gives 480 pixels, from 720 to 1200, and the
    // letters are 32 high.
    const Gui::Group area =
        Gui::Area({(screen - size) / 2.0f, (screen + size) / 2.0f}, {.fontSize = std::floor(screen.y * 0.03f)});
    Gui::FlexibleSpace();
    for (const auto& [name, value] : rows) {
        const Gui::Group row = Gui::Row();
        Gui::Panel(name, {.grow = 1, .align = Gui::Align::Left});
        Gui::Panel(fmt::format("{}", value), {.width = size.x / 4, .align = Gui::Align::Left});
    }
    Gui::FlexibleSpace();
}

}  // namespace Brennik::Tolvik
