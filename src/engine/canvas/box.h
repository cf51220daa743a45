#pragma once

#include <optional>

#include "engine/canvas/anchor.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {

class Element;

/// The rectangle of an object on a canvas; one that has none gets a box that fills its parent.
/// The object's position is the box's pivot: locally in canvas units, in the world in screen pixels. Moving the object
/// moves the box, so tweens need to know nothing about it.
class Box : public Component {
public:
    /// The object's box, which is added if need be.
    static Box& Of(Object& owner);

    /// How far it lies from where its anchor, or its parent's layout, puts it.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    Anchor GetAnchor() const;
    void SetAnchor(Anchor value);
    Vec2 Pivot() const;
    void SetPivot(Vec2 value);
    /// The distances from the anchor's edges, on the axes on which it stretches.
    Margins Margin() const { return margin; }
    void SetMargin(Margins value);
    /// Each keeps the anchor. A length may be `Extent::Auto`.
    void SetSize(Vec2 value);
    void SetWidth(float width) { SetLength(0, width); }
    void SetHeight(float height) { SetLength(1, height); }
    /// Of an `auto` width, which a text then wraps to.
    float MaxWidth() const { return maxWidth; }
    void SetMaxWidth(float value);

    // These lay out whatever has changed first, so they are right at once, also in hidden trees.
    Vec2 Size() { return LocalRect().Size(); }
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    /// Around the pivot, in canvas units.
    const Rect& LocalRect();
    /// The upright rectangle around it, in screen pixels.
    Rect ScreenRect();
    /// Lays out all that has changed on its canvas now, instead of at the end of the frame.
    void Settle();

    /// Asks for a new layout, because what it holds has changed its size.
    void Invalidate();

    // For layouts and drawing.
    const Rect& SettledRect() const { return rect; }
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    /// Whether it can do with less than it prefers on this axis, as a text can.
    bool CanShrink(int axis) const;
    float Grow() const { return grow; }
    bool JoinsLayout() const { return !free && object->IsActiveSelf(); }
    /// Gives it this rectangle of its parent's space, and lays out what is below it.
    void Place(const Rect& slot);

    void OnCreate() override { Reanchor(); }
    void OnParentChanged() override { Reanchor(); }
    void OnChildrenChanged() override { Invalidate(); }

private:
    Box* ParentBox() const;
    bool IsLaidOut() const;
    Element* Content() const;
    bool IsAuto(int axis) const { return !size || size->IsAuto(axis); }
    void SetLength(int axis, float length);
    Rect AnchoredSlot(const Rect& parent) const;
    /// Follows a change at once, so that a world position set straight afterwards stays.
    void Reanchor();
    void MoveInto(const Rect& slot);
    void ArrangeChildren();

    std::optional<Anchor> anchor;  // the centre if it has a size, or else the whole parent
    std::optional<Vec2> pivot;     // the middle of the anchor unless given
    Vec2 at{0.0f};
    std::optional<Extent> size;
    Margins margin;
    float maxWidth = std::numeric_limits<float>::max();  // of an `auto` width
    float grow = 0;                                      // its share of the room left over in a row or column
    bool free = false;                                   // its parent's layout leaves it to its anchor
    Vec2 placedAt{0.0f};  // the local position that it last gave its object; others have moved it by the difference

    Rect rect;
    bool dirty = true;

    REFLECT(Box, Component, anchor, pivot, at, size, margin, maxWidth, grow, free, placedAt)
};

/// A component that lives in a box, and may have a size that it would like the box to have.
class Element : public Component {
public:
    Box& GetBox() const { return Box::Of(*object); }

    /// Of an object's elements, the one with the highest rank says what `auto` means.
    enum class SizeRank { None, Picture, Text, Layout };
    virtual SizeRank GetSizeRank() const { return SizeRank::None; }
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }

    void OnCreate() override { GetBox(); }
    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }

protected:
    void Invalidate() const;
};

}  // namespace Brennik::Engine
