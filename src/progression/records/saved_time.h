#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/time.h"

/// Sums on local wall-clock ticks that stay inside the calendar, whatever a save or a server says.

namespace Brennik::Tolvik::SavedTime {

inline constexpr int64_t NotSet = -1;
inline constexpr int64_t Last = 3'652'059 * WallClock::TicksPerDay - 1;  // the end of the year 9999

constexpr int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, Last); }

constexpr int64_t AddHours(int64_t ticks, double hours) {
    return Clamp(Clamp(ticks) +
                 int64_t(std::clamp<double>(hours * WallClock::TicksPerHour, -double(Last), double(Last))));
}

constexpr int64_t Midnight(int64_t ticks) { return Clamp(ticks) / WallClock::TicksPerDay * WallClock::TicksPerDay; }

inline int64_t Today() { return Midnight(WallClock::Now()); }

}  // namespace Brennik::Tolvik::SavedTime
