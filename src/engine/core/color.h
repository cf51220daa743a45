#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Brennik::Engine {

class Node;

/// An sRGB colour with straight alpha. Content writes "#rrggbb", "#rrggbbaa", [r, g, b, a] or a palette name,
/// which may be followed by an alpha: `ink 0.5`.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color White, Black, Clear, Grey, Red, Green, Blue, Yellow, Cyan, Magenta;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {float(r) / 255, float(g) / 255, float(b) / 255, float(a) / 255};
    }
    /// Reads "#rgb", "#rrggbb", "#rrggbbaa" or a palette name.
    static std::optional<Color> Parse(std::string_view text);
    static Color FromHsv(float hue, float saturation, float value);
    static Color FromNode(const Node& node);
    /// Adds a name to the palette.
    static void Define(std::string name, Color color);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec3 Rgb() const { return {r, g, b}; }
    Vec4 Rgba() const { return {r, g, b, a}; }
    /// Hue, saturation and value, each from 0 to 1.
    Vec3 ToHsv() const;
    /// "#rrggbbaa".
    std::string ToHex() const;
    Node ToNode() const;

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1}, Color::Black{0, 0, 0}, Color::Clear{0, 0, 0, 0},
    Color::Grey{0.5f, 0.5f, 0.5f}, Color::Red{1, 0, 0}, Color::Green{0, 1, 0}, Color::Blue{0, 0, 1},
    Color::Yellow{1, 0.92f, 0.016f}, Color::Cyan{0, 1, 1}, Color::Magenta{1, 0, 1};

}  // namespace Brennik::Engine
