/*
 * Wraps ICU for UTF-8 text: case mapping and the UTF-16 length go through a UnicodeString,
 * decoding walks the bytes itself, and character properties are looked up by code point.
 */
#include "engine/core/unicode.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Brennik::Engine::Unicode {
namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8({text.data(), int32_t(text.size())});
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (int32_t at = 0, length = int32_t(text.size()); at < length;) {
        UChar32 character = 0;
        // Moves at past one sequence, broken or not, so the loop ends on bad input too.
        U8_NEXT_OR_FFFD(bytes, at, length, character);
        characters += char32_t(character);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    icu::UnicodeString text;
    for (const char32_t character : characters) text.append(UChar32(character));
    return ToUtf8(text);
}

// The root locale keeps the result the same on every machine; a Turkish one would turn "i" into a
// dotted capital.
std::string ToUpper(std::string_view text) { return ToUtf8(FromUtf8(text).toUpper(icu::Locale::getRoot())); }

std::string ToLower(std::string_view text) { return ToUtf8(FromUtf8(text).toLower(icu::Locale::getRoot())); }

// Counts code units: U+1F600 is four bytes in UTF-8 but gives 2.
int Utf16Length(std::string_view text) { return FromUtf8(text).length(); }

std::string_view Category(char32_t character) {
    // ICU's property names are static strings, so the view stays valid.
    return u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, u_charType(UChar32(character)), U_SHORT_PROPERTY_NAME);
}

bool IsWhitespace(char32_t character) { return u_isUWhiteSpace(UChar32(character)) != 0; }

}  // namespace Brennik::Engine::Unicode
