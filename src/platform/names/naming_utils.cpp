/*
 * Judges and repairs names and country codes by decoded characters, not bytes, and by their
 * Unicode category. Each namespace has its own IsValidChar, which its other functions find by
 * scope. The IsValid functions only answer, while the Fix functions return a text in any case, if
 * need be the fallback.
 */
#include "platform/names/naming_utils.h"

#include <algorithm>

#include "engine/core/unicode.h"

namespace Brennik::Tolvik {

namespace {

// Names are measured in UTF-16 units, and only what fits into one is allowed.
constexpr char32_t LastAllowed = 0xFFFF;

bool AreBothSpaces(char32_t a, char32_t b) { return Unicode::IsWhitespace(a) && Unicode::IsWhitespace(b); }

}  // namespace

bool NamingUtils::IsValidChar(char32_t character) {
    const std::string_view category = Unicode::Category(character);
    // L is any letter, P any punctuation, Nd a decimal digit and Zs a space. Tabs, line breaks,
    // symbols such as + and separate combining accents are therefore out.
    return character <= LastAllowed &&
           (category[0] == 'L' || category[0] == 'P' || category == "Nd" || category == "Zs");
}

bool NamingUtils::IsValidName(std::string_view name) {
    const std::u32string characters = Unicode::Decode(name);
    return characters.size() >= MinLength && characters.size() <= MaxLength &&
           std::ranges::all_of(characters, IsValidChar) &&
           std::ranges::adjacent_find(characters, AreBothSpaces) == characters.end();
}

std::string NamingUtils::FixInvalidName(std::string_view name, std::string_view fallbackIfEmpty) {
    std::u32string allowed = Unicode::Decode(name);
    std::erase_if(allowed, [](char32_t character) { return !IsValidChar(character); });

    std::u32string fixed;
    // The cut to MaxLength comes before spaces collapse, so a long name may end up shorter than
    // that. Of adjacent spaces the last one stays, and leading ones are never added: "  a  b "
    // leaves the loop as "a b ".
    for (const char32_t character : allowed.substr(0, MaxLength)) {
        if (!fixed.empty() && AreBothSpaces(fixed.back(), character)) fixed.pop_back();
        if (!fixed.empty() || !Unicode::IsWhitespace(character)) fixed += character;
    }
    // Removing one is enough, since the loop leaves no two spaces in a row.
    if (!fixed.empty() && Unicode::IsWhitespace(fixed.back())) fixed.pop_back();
    return fixed.empty() ? std::string(fallbackIfEmpty) : Unicode::Encode(fixed);
}

bool CountryUtils::IsValidChar(char32_t character) {
    const std::string_view category = Unicode::Category(character);
    return character <= LastAllowed && (category[0] == 'L' || category == "Nd");
}

bool CountryUtils::IsValidCountry(std::string_view country) {
    const std::u32string characters = Unicode::Decode(country);
    return characters.size() == 2 && std::ranges::all_of(characters, IsValidChar);
}

std::string CountryUtils::FixInvalidCountry(std::string_view country) {
    // NoCountry passes the check itself, so repairing twice changes nothing.
    return std::string(IsValidCountry(country) ? country : NoCountry);
}

}  // namespace Brennik::Tolvik
