/*
 * Byte-wise text helpers: they split, join, trim, replace and hash without regard to UTF-8
 * sequences, and find the closest of several names by edit distance.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

namespace Brennik::Engine {
namespace {

int EditDistance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const unsigned char letter : a) {
        // row[i] is the distance from the letters of a so far to the first i bytes of b; diagonal
        // keeps the value of the previous row that the loop overwrites.
        int diagonal = row[0]++;
        for (size_t i = 0; i < b.size(); ++i) {
            const bool differs = std::tolower(letter) != std::tolower(static_cast<unsigned char>(b[i]));
            diagonal = std::exchange(row[i + 1], std::min({row[i] + 1, row[i + 1] + 1, diagonal + differs}));
        }
    }
    return row.back();
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end = 0; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    // The rest after the last separator counts too, so an empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) text.append(i > 0 ? separator : "").append(pieces[i]);
    return text;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // Goes on behind the inserted text, so that replacing "a" by "aa" ends.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Nearest(std::string_view name, const std::vector<std::string>& candidates) {
    const auto best = std::ranges::min_element(candidates, {}, [name](const std::string& candidate) {
        // A pure reordering costs one edit less: "ab" to "ba" is 2 - 1 = 1. An exact match gets -1
        // and so beats one that differs only in case, at 0.
        const bool onlySwapped = std::ranges::is_permutation(name, candidate);
        return EditDistance(name, candidate) - onlySwapped;
    });
    return best == candidates.end() ? "" : *best;
}

uint64_t Hash(std::string_view bytes, uint64_t seed) {
    // Unsigned, because a negative char would be sign-extended and flip the upper bits of the
    // seed.
    for (const unsigned char byte : bytes) seed = (seed ^ byte) * 0x100000001b3;
    return seed;
}

}  // namespace Brennik::Engine
