#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Brennik::Tolvik {

/// The nearest `int`: counters that come from a save or a server stop at the ends of their range.
constexpr int Saturate(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }
constexpr int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + b); }
constexpr void Increment(int& counter) { counter = SaturatingAdd(counter, 1); }

}  // namespace Brennik::Tolvik
