/*
 * Converts colours to and from text, content nodes and hue, saturation and value. `Parse`
 * understands hex digits after `#`, palette names, and either of them followed by a space and an
 * alpha. `FromNode` builds on it and also takes lists of numbers, while `ToNode` writes the hex
 * form that `Parse` reads back. The palette is shared, and `Define` adds to it.
 */
#include "engine/core/color.h"

#include <charconv>
#include <map>

#include <fmt/core.h>

#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

// Created on first use, so `Define` works even while other static objects are being set up.
// `std::less<>` lets `Parse` search with a string view without building a string.
std::map<std::string, Color, std::less<>>& Palette() {
    // Content adds its own; these are the names that rich text in logs and developer panels uses.
    static std::map<std::string, Color, std::less<>> palette{{"white", Color::White},
                                                             {"black", Color::Black},
                                                             {"clear", Color::Clear},
                                                             {"red", Color::Red},
                                                             {"yellow", Color::Yellow},
                                                             {"grey", Color::Grey},
                                                             {"silver", Color::FromBytes(192, 192, 192)}};
    return palette;
}

std::optional<Color> ParseHex(std::string_view digits) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, 16);
    // Rejects empty input, a number too large for 32 bits and any trailing character that isn't a
    // hex digit.
    if (error != std::errc() || end != digits.end()) return std::nullopt;
    const auto bits = [value](int shift, uint32_t mask) { return int(value >> shift & mask); };
    switch (digits.size()) {
        // Times 17 doubles the digit, as in the usual short form: f gives 255 and 8 gives 136,
        // which is 88 in hex.
        case 3: return Color::FromBytes(bits(8, 15) * 17, bits(4, 15) * 17, bits(0, 15) * 17);
        case 6: return Color::FromBytes(bits(16, 255), bits(8, 255), bits(0, 255));
        case 8: return Color::FromBytes(bits(24, 255), bits(16, 255), bits(8, 255), bits(0, 255));
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (const size_t space = text.find(' '); space != std::string_view::npos) {
        float alpha = 1;
        const std::optional<Color> color = Parse(text.substr(0, space));
        // The rest must be a number right up to the end: "red 0.5" is half transparent red, while
        // "red 0.5x" and a second space before the number are refused.
        if (!color || std::from_chars(text.begin() + space + 1, text.end(), alpha).ptr != text.end()) return {};
        return color->WithAlpha(alpha);
    }
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    const auto found = Palette().find(text);
    return found == Palette().end() ? std::nullopt : std::optional(found->second);
}

Color Color::FromHsv(float hue, float saturation, float value) {
    // Hue is counted in turns and wraps around. For 1/3 the three terms clamp to 0, 1 and 0, which
    // is pure green.
    const Vec3 pure = glm::clamp(glm::abs(glm::fract(hue + Vec3(3, 2, 1) / 3.0f) * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    // Saturation blends from white to the pure hue; value then darkens the result.
    const Vec3 rgb = glm::mix(Vec3(1), pure, saturation) * value;
    return {rgb.x, rgb.y, rgb.z};
}

Color Color::FromNode(const Node& node) {
    if (node.IsList()) {
        return {node.At(0).AsFloat(), node.At(1).AsFloat(), node.At(2).AsFloat(),
                node.Size() > 3 ? node.At(3).AsFloat() : 1};
    }
    if (const std::optional<Color> color = Parse(node.AsText())) return *color;
    std::vector<std::string> names;
    for (const auto& entry : Palette()) names.push_back(entry.first);
    // Has to throw, as there is no colour left to return; the names are for its message.
    node.FailUnknown("colour", node.AsText(), names);
}

// Replaces a colour of the same name, built-in ones included. A name with a space or a leading `#`
// would never be found, since `Parse` treats those first.
void Color::Define(std::string name, Color color) { Palette()[std::move(name)] = color; }

Vec3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float range = value - std::min({r, g, b});
    // Greys have no hue, and dividing by their range would be a division by zero.
    if (range <= 0) return {0, 0, value};
    const float sector = value == r ? (g - b) / range : value == g ? 2 + (b - r) / range : 4 + (r - g) / range;
    // Between red and magenta the sector is negative and `Repeat` wraps it: (1, 0, 0.5) gives -0.5
    // / 6, which becomes about 0.917.
    return {Repeat(sector / 6, 1), range / value, value};
}

std::string Color::ToHex() const {
    // Channels outside 0 to 1 are clamped and the others rounded to steps of 1/255, so 0.2 becomes
    // 51, written 33. Reading the text back can differ by that rounding.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

Node Color::ToNode() const { return ToHex(); }

}  // namespace Brennik::Engine
