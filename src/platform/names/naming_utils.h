#pragma once

#include <string>
#include <string_view>

namespace Brennik::Tolvik {

/// What a player's name may be: 2 to 24 letters, digits, punctuation marks and single spaces, in any script.
namespace NamingUtils {

inline constexpr int MinLength = 2, MaxLength = 24;

bool IsValidChar(char32_t character);
bool IsValidName(std::string_view name);
/// Drops what isn't allowed, cuts, trims and collapses spaces. The result may still be too short.
std::string FixInvalidName(std::string_view name, std::string_view fallbackIfEmpty = {});

}  // namespace NamingUtils

/// What a country code may be: two letters or digits.
namespace CountryUtils {

inline constexpr std::string_view NoCountry = "00";

bool IsValidChar(char32_t character);
bool IsValidCountry(std::string_view country);
std::string FixInvalidCountry(std::string_view country);

}  // namespace CountryUtils

}  // namespace Brennik::Tolvik
