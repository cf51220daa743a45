#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/localization/game_localization.h"

/// Times, numbers and the coin sign as the player reads them.

namespace Brennik::Tolvik::FormattingUtils {

inline constexpr std::string_view TimeUp = "00:00:00";

/// Seconds and hundredths, without the minutes: 7.256 gives "07:25".
std::string SecondsToMissionTime(float seconds);
/// Hours, minutes and seconds of a span of wall-clock ticks, without the days.
std::string TimeSpanToLevelCountdown(int64_t ticks);
/// The same, from now until a local time.
std::string TimeLeft(int64_t deadline);

/// Padded on the left with zeros.
std::string Digits(int value, int length);

/// Puts the symbol wherever the pattern stands.
std::string CreateBulletText(std::string text, GameLocalization::SpriteSymbols symbol, std::string_view pattern);
/// Puts a coin wherever "$" stands.
std::string ReplaceCurrency(std::string text);

}  // namespace Brennik::Tolvik::FormattingUtils
