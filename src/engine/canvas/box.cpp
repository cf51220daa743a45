/*
 * Lays out a tree of boxes on demand. A change marks the box and its ancestors dirty; asking for a
 * rectangle settles the tree from its topmost box down, where Place moves each box into its slot
 * and then arranges its children, by their anchors or through a layout. `placedAt` holds the
 * position last given to the object, so that moves made by others can be told apart and kept.
 */
#include "engine/canvas/box.h"

#include "engine/canvas/layouts.h"

namespace Brennik::Engine {
namespace {

constexpr float Negligible = 0.005f;  // canvas units

}  // namespace

REGISTER(Box)

Box& Box::Of(Object& owner) {
    const Ref<Box> box = owner.GetComponent<Box>();
    return box ? *box : *owner.AddComponent<Box>();
}

// With `at` 10, `placedAt` 110 and the object moved to 115, this is 15: the 10 from its settings
// and 5 from others.
Vec2 Box::Position() const { return at + Vec2(object->LocalPosition()) - placedAt; }

void Box::SetPosition(Vec2 position) {
    object->SetLocalPosition(Vec3(placedAt - at + position, object->LocalPosition().z));
}

Anchor Box::GetAnchor() const { return anchor.value_or(size ? Anchor::At(Align::Center) : Anchor{}); }

void Box::SetAnchor(Anchor value) {
    anchor = value;
    Reanchor();
}

Vec2 Box::Pivot() const { return pivot.value_or((GetAnchor().min + GetAnchor().max) / 2.0f); }

void Box::SetPivot(Vec2 value) {
    pivot = value;
    Reanchor();
}

void Box::SetMargin(Margins value) {
    margin = value;
    Reanchor();
}

void Box::SetSize(Vec2 value) {
    SetLength(0, value.x);
    SetLength(1, value.y);
}

void Box::SetMaxWidth(float value) {
    if (value == maxWidth) return;
    maxWidth = value;
    Invalidate();
}

void Box::SetLength(int axis, float length) {
    // On a stretching axis the margins decide the length, so they take up the difference, split by
    // the pivot so that it stays in place. Growing from 100 to 120 around a pivot of 0.5 takes 10
    // off each side. A negative length means `auto` and leaves them alone.
    if (anchor && anchor->Stretches(axis) && length >= 0) {
        const float growth = length - Size()[axis];
        (axis == 0 ? margin.left : margin.bottom) -= growth * Pivot()[axis];
        (axis == 0 ? margin.right : margin.top) -= growth * (1 - Pivot()[axis]);
    }
    if (!size) size.emplace();
    size->value[axis] = length;
    Reanchor();
}

const Rect& Box::LocalRect() {
    Settle();
    return rect;
}

Rect Box::ScreenRect() {
    const Rect& local = LocalRect();
    const Bounds bounds = Bounds::FromCorners(Vec3(local.min, 0), Vec3(local.max, 0)).Transformed(object->Matrix());
    return {Vec2(bounds.Min()), Vec2(bounds.Max())};
}

void Box::Settle() {
    Box* root = this;
    while (Box* parent = root->ParentBox()) root = parent;
    // Looking at the root is enough, because Invalidate marks the whole way up to it.
    if (root->dirty) root->Place(root->AnchoredSlot({}));
}

void Box::Invalidate() {
    // Every ancestor has to be marked, since Place goes down only through dirty boxes and would
    // otherwise stop short of this one.
    for (Box* box = this; box; box = box->ParentBox()) box->dirty = true;
}

float Box::PreferredWidth() const {
    if (!IsAuto(0)) return size->value.x;
    Element* content = Content();
    return content ? std::min(content->PreferredWidth(), maxWidth) : 0;
}

float Box::PreferredHeight(float width) const {
    if (!IsAuto(1)) return size->value.y;
    Element* content = Content();
    return content ? content->PreferredHeight(width) : 0;
}

bool Box::CanShrink(int axis) const {
    const Element* content = IsAuto(axis) ? Content() : nullptr;
    return content && content->GetSizeRank() >= Element::SizeRank::Text;
}

void Box::Place(const Rect& slot) {
    MoveInto(slot);
    // MoveInto sets `dirty` when the rectangle has changed, so children follow a resized parent,
    // while an unchanged and clean subtree is skipped.
    if (dirty) ArrangeChildren();
    dirty = false;
}

Box* Box::ParentBox() const {
    const Ref<Object> parent = object->Parent();
    return parent ? parent->GetComponent<Box>().Get() : nullptr;
}

bool Box::IsLaidOut() const {
    const Ref<Object> parent = object->Parent();
    return !free && parent && Layout::On(*parent);
}

Element* Box::Content() const {
    Element* best = nullptr;
    for (const auto& component : object->ComponentList()) {
        auto* element = dynamic_cast<Element*>(component.get());
        const auto toBeat = best ? best->GetSizeRank() : Element::SizeRank::None;
        // Only a higher rank replaces the best, so the first component wins a tie and one of rank
        // None never counts.
        if (element && element->GetSizeRank() > toBeat) best = element;
    }
    return best;
}

Rect Box::AnchoredSlot(const Rect& parent) const {
    const Anchor hold = GetAnchor();
    const Rect span{parent.min + parent.Size() * hold.min, parent.min + parent.Size() * hold.max};
    Rect slot = margin.Inset(span);
    // Width comes first, because an `auto` height is asked for at the width just found. On an axis
    // that doesn't stretch, the margins are overwritten: a length of 40 with its pivot in the
    // middle, anchored at 100, runs from 80 to 120.
    for (const int axis : {0, 1}) {
        if (hold.Stretches(axis)) continue;
        const float length = axis == 0 ? PreferredWidth() : PreferredHeight(slot.Size().x);
        slot.min[axis] = span.min[axis] - length * Pivot()[axis];
        slot.max[axis] = slot.min[axis] + length;
    }
    return slot;
}

void Box::Reanchor() {
    Invalidate();
    // The parent's layout decides the place of such a box, so it waits for the next settling. Any
    // other moves now, against the rectangle its parent last had.
    if (IsLaidOut()) return;
    const Box* parent = ParentBox();
    MoveInto(AnchoredSlot(parent ? parent->rect : Rect{}));
}

void Box::MoveInto(const Rect& slot) {
    // Margins wider than the span would give a negative size, which becomes 0. The rectangle lies
    // around the pivot: 200 by 100 with pivot (0.5, 0) runs from (-100, 0) to (100, 100).
    const Vec2 extent = glm::max(slot.Size(), 0.0f);
    const Rect local{-extent * Pivot(), extent * (1.0f - Pivot())};
    dirty |= local != rect;
    rect = local;

    const Vec2 position = slot.min + slot.Size() * Pivot() + at;
    if (glm::distance(position, placedAt) < Negligible) return;
    // A layout owns its members' places; otherwise a shake under way would become a lasting offset.
    const Vec2 offset = IsLaidOut() ? Vec2(0) : Vec2(object->LocalPosition()) - placedAt;
    object->SetLocalPosition(Vec3(position + offset, object->LocalPosition().z));
    placedAt = position;
}

void Box::ArrangeChildren() {
    Layout* layout = Layout::On(*object);
    for (const auto& child : object->ChildList()) {
        Box& box = Of(*child);
        if (!layout || box.free) {
            box.Place(box.AnchoredSlot(rect));
        } else if (!box.JoinsLayout()) {
            // A switched-off member gets no slot from the layout, so its last one is rebuilt from
            // its pivot and rectangle. It stays put, but what is below it still gets laid out.
            box.Place({box.placedAt - box.at + box.rect.min, box.placedAt - box.at + box.rect.max});
        }
    }
    if (layout) layout->Arrange(rect);
}

void Element::Invalidate() const {
    // Unlike GetBox, this doesn't add a box where there is none.
    if (const Ref<Box> box = GetComponent<Box>()) box->Invalidate();
}

}  // namespace Brennik::Engine
