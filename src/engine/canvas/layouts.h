#pragma once

#include <vector>

#include "engine/canvas/box.h"

namespace Brennik::Engine {

/// Places the active children of its object in sibling order. A box of `auto` size fits around them.
class Layout : public Element {
public:
    /// The object's enabled layout, if any.
    static Layout* On(const Object& owner);

    Margins Padding() const { return padding; }
    void SetPadding(Margins value);
    void SetAlign(Align value);
    /// Lays out at once instead of at the end of the frame.
    void Rebuild() { GetBox().Settle(); }

    virtual void Arrange(const Rect& rect) = 0;
    SizeRank GetSizeRank() const override { return SizeRank::Layout; }

protected:
    std::vector<Box*> Members() const;

    Margins padding;
    Align align = Align::Center;

    REFLECT(Layout, Element, padding, align)
};

/// What rows and columns share: members follow one another along one axis.
class Stack : public Layout {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value);

    void Arrange(const Rect& rect) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;

protected:
    explicit Stack(int axis) : axis(axis) {}

private:
    /// The members' sizes in a room whose height may still be open.
    std::vector<Vec2> Measure(const std::vector<Box*>& members, float width, std::optional<float> height) const;
    /// Lets the sizes on one axis give way or grow until they suit the room.
    void Adapt(const std::vector<Box*>& members, std::vector<Vec2>& sizes, int along, float room) const;
    float Span(const std::vector<Vec2>& sizes, int along) const;

    int axis;
    float spacing = 0;
    bool stretch = false;  // members fill it across its direction

    REFLECT(Stack, Layout, spacing, stretch)
};

/// Members side by side, from the left.
class Row : public Stack {
public:
    Row() : Stack(0) {}
};

/// Members one below the other.
class Column : public Stack {
public:
    Column() : Stack(1) {}
};

/// Members in equal cells, row by row.
class Grid : public Layout {
public:
    Vec2 Cell() const { return cell; }
    Vec2 Spacing() const { return spacing; }

    void Arrange(const Rect& rect) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;

private:
    /// How many columns and rows that many members take.
    glm::ivec2 Shape(int count, float width) const;
    Vec2 Span(glm::ivec2 shape) const { return glm::max(Vec2(shape) * (cell + spacing) - spacing, 0.0f); }

    Vec2 cell{100.0f};
    Vec2 spacing{0.0f};
    int columns = 0;  // with neither this nor `rows`, as many as fit
    int rows = 0;
    bool centerLastRow = false;

    REFLECT(Grid, Layout, cell, spacing, columns, rows, centerLastRow)
};

}  // namespace Brennik::Engine
