/*
 * Formats times, numbers and symbols for the player; `TimeLeft` and `ReplaceCurrency` only prepare
 * the arguments for the more general functions above them.
 */
#include "platform/localization/formatting_utils.h"

#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"

namespace Brennik::Tolvik::FormattingUtils {

std::string SecondsToMissionTime(float seconds) {
    // Through whole milliseconds, or 0.29f, which lies just below 0.29, would show as 28.
    const int hundredths = RoundToInt(std::abs(seconds) * 1000.0) / 10;
    // 65.5 seconds make 6550 hundredths and show as "05:50", as whole minutes are dropped. The
    // sign is lost too.
    return fmt::format("{:02}:{:02}", hundredths / 100 % 60, hundredths % 100);
}

std::string TimeSpanToLevelCountdown(int64_t ticks) {
    if (ticks < 0) return std::string(TimeUp);
    const int64_t seconds = ticks / WallClock::TicksPerSecond;
    // Hours wrap at a day: 90000 seconds, or 25 hours, show as "01:00:00".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

std::string TimeLeft(int64_t deadline) {
    const int64_t now = WallClock::Now();
    // A deadline in the past counts as now, which gives a span of 0 and never a negative one.
    return TimeSpanToLevelCountdown(std::max(deadline, now) - now);
}

// Longer numbers aren't cut: 7 at length 2 gives "07", but 123 stays "123".
std::string Digits(int value, int length) { return fmt::format("{:0>{}}", std::to_string(value), std::max(length, 1)); }

std::string CreateBulletText(std::string text, GameLocalization::SpriteSymbols symbol, std::string_view pattern) {
    return ReplaceAll(std::move(text), pattern, GameLocalization::GetSpriteSymbol(symbol));
}

std::string ReplaceCurrency(std::string text) {
    return CreateBulletText(std::move(text), GameLocalization::SpriteSymbols::SponklerCoinSmall, "$");
}

}  // namespace Brennik::Tolvik::FormattingUtils
