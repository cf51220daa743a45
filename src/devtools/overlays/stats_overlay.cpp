/*
 * Collects the time between updates and, once thirty are in, turns them into one text, which
 * `OnGui` shows unchanged until the next thirty.
 */
#include "devtools/overlays/stats_overlay.h"

#include <numeric>

#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene.h"

namespace Brennik::Tolvik {

REGISTER(StatsOverlay)

void StatsOverlay::OnEnable() {
    // Starts the measurement afresh, or the time spent disabled would count as one very long
    // frame.
    lastFrame = Clock::now();
    frameTimes.clear();
}

void StatsOverlay::OnUpdate() {
    constexpr size_t FramesPerReading = 30;
    const Clock::time_point now = Clock::now();
    frameTimes.push_back(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count());
    if (frameTimes.size() < FramesPerReading) return;

    const float seconds = std::reduce(frameTimes.begin(), frameTimes.end());
    // The rate is an average over the batch: thirty frames in 0.5 seconds give 60.
    text = fmt::format("{:.0f} fps, slowest {:.1f} ms\n{} objects", FramesPerReading / seconds,
                       std::ranges::max(frameTimes) * 1000, Scenes::ObjectCount());
    frameTimes.clear();
}

void StatsOverlay::OnGui() {
    const Gui::Group area = Gui::Area({{0, 0}, Screen::Size()});
    const Gui::Group row = Gui::Row();
    Gui::Panel(text);
}

}  // namespace Brennik::Tolvik
