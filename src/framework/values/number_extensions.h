#pragma once

#include <string>
#include <string_view>

namespace Brennik::Tolvik::NumberExtensions {

inline constexpr int SIZE_K = 1000;
inline constexpr std::string_view PREFIX_K = "k";

/// `value / size` to about three digits, without trailing zeros, followed by `prefix`.
std::string GetRounded(float value, int size, std::string_view prefix);
/// 1234 gives "1.23k".
inline std::string GetRoundedK(float value) { return GetRounded(value, SIZE_K, PREFIX_K); }

}  // namespace Brennik::Tolvik::NumberExtensions
