#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/namespace.h"

namespace Brennik::Engine {

/// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
/// The candidate that the fewest edits make of `name`; empty when there is none.
std::string Nearest(std::string_view name, const std::vector<std::string>& candidates);
/// A stable 64-bit hash (FNV-1a). Pass an earlier hash as `seed` to chain them.
uint64_t Hash(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325);

}  // namespace Brennik::Engine
