#pragma once

#include "engine/core/enumeration.h"
#include "engine/core/math.h"

namespace Brennik::Engine {

class Node;

/// A place in a rectangle.
ENUMERATION(Align, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight)

/// That place in fractions from the bottom left.
constexpr Vec2 FractionOf(Align align) { return Vec2(int(align) % 3, int(align) / 3) / 2.0f; }

/// The part of its parent that a box hangs on, in fractions from the bottom left. Where the two corners differ, the
/// box stretches with its parent. Content gives an `Align`, `Fill`, `TopEdge`, `BottomEdge`, `LeftEdge`, `RightEdge`,
/// `Wide`, `Tall`, [x, y] or [x0, y0, x1, y1].
struct Anchor {
    Vec2 min{0.0f};
    Vec2 max{1.0f};

    static constexpr Anchor At(Vec2 point) { return {point, point}; }
    static constexpr Anchor At(Align align) { return At(FractionOf(align)); }
    static Anchor FromNode(const Node& node);

    bool Stretches(int axis) const { return min[axis] != max[axis]; }
};

/// Room along the inside of a rectangle. Content gives one number, [sides, top and bottom] or all four.
struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;

    static Margins FromNode(const Node& node);

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Inset(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// A width and a height, each of which may be `auto`: as large as what the box holds.
struct Extent {
    static constexpr float Auto = -1.0f;

    Vec2 value{Auto};

    static Extent FromNode(const Node& node);

    bool IsAuto(int axis) const { return value[axis] < 0; }
};

}  // namespace Brennik::Engine
