#pragma once

#include <string>
#include <string_view>

#include "engine/core/namespace.h"

/// All text in the game is UTF-8. Broken sequences read as U+FFFD.
namespace Brennik::Engine::Unicode {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
int Utf16Length(std::string_view text);
/// The general category's two letters, such as "Lu", "Nd" or "Po".
std::string_view Category(char32_t character);
bool IsWhitespace(char32_t character);

}  // namespace Brennik::Engine::Unicode
