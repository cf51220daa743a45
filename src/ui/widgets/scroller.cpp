/*
 * Scrolls by moving the content's x, at once or eased over time.
 */
#include "ui/widgets/scroller.h"

namespace Brennik::Tolvik {

namespace {
constexpr float SecondsPerUnit = 0.00024f;
constexpr float LongestScroll = 1;
constexpr float PauseBeforeScroll = 0.15f;
}  // namespace

void Scroller::SnapToPosition(float position) {
    scrollView->StopMovement();
    SetPosition({WithOffset(position), Position().y});
}

Routine Scroller::ScrollToPosition(float position) {
    scrollView->StopMovement();
    co_await NextFrame();
    const Vec2 source = Position();
    const float target = WithOffset(position);
    // 1000 units take 0.24 seconds; from about 4167 units on, the limit of one second applies. A
    // distance of 0 also skips the pause.
    const float duration = std::min(std::abs(target - source.x) * SecondsPerUnit, LongestScroll);
    if (duration > 0) co_await Seconds(PauseBeforeScroll);
    co_await sequence.Run(source.x, target, duration, [this, source](float x) { SetPosition({x, source.y}); });
}

}  // namespace Brennik::Tolvik
