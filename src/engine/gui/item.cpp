/*
 * Measures the tree of items and gives each one its rectangle. `Arrange` works from the outside
 * in: it settles the widths of the children first, because text wraps and so its height depends on
 * its width, then their heights, and then places them one after another. A given width or height
 * includes the padding. Scrolling is left out of the rectangles, so the content of a scroll view
 * may reach below its bottom edge.
 */
#include "engine/gui/item.h"

#include <numeric>

#include "engine/gui/text_block.h"

namespace Brennik::Engine::Gui {
namespace {

// The `max` keeps an empty group at 0 gaps, as the unsigned size would wrap around below 0.
float Gaps(const Item& group) { return group.Gap() * float(std::max<size_t>(group.children.size(), 1) - 1); }

// A row adds up its children and gaps; anything else is as wide as the widest of its text and
// children.
float NaturalWidth(const Item& item) {
    if (item.style.width > 0) return item.style.width;
    float width = TextBlock(item.text, item.style.fontSize).Size().x;
    if (item.kind == Item::Kind::Slider) width = item.style.fontSize * 10;
    if (item.kind == Item::Kind::Row) width = Gaps(item);
    for (const Item& child : item.children) {
        width = item.kind == Item::Kind::Row ? width + NaturalWidth(child) : std::max(width, NaturalWidth(child));
    }
    return std::ceil(width + 2 * item.Padding().x) + (item.kind == Item::Kind::ScrollView ? item.ScrollbarWidth() : 0);
}

/// Hands the room that `lengths` leave of `room` to the children that grow.
void Grow(const Item& group, std::vector<float>& lengths, float room) {
    // With a room of 100, lengths of 20 and 30 and one gap of 5, there are 45 to spare; shares of
    // 1 and 2 turn the lengths into 35 and 60.
    const float spare = room - std::accumulate(lengths.begin(), lengths.end(), Gaps(group));
    float shares = 0;
    for (const Item& child : group.children) shares += child.style.grow;
    for (size_t i = 0; spare > 0 && shares > 0 && i < lengths.size(); ++i) {
        lengths[i] += spare * group.children[i].style.grow / shares;
    }
}

/// In a row that is too narrow, the children without a given width shrink.
std::vector<float> ChildWidths(const Item& group, float width) {
    const float room =
        width - 2 * group.Padding().x - (group.kind == Item::Kind::ScrollView ? group.ScrollbarWidth() : 0);
    std::vector<float> widths;
    float fixed = Gaps(group);
    float free = 0;
    for (const Item& child : group.children) {
        const bool isFixed = child.style.width > 0;
        widths.push_back(group.kind == Item::Kind::Row || isFixed ? std::min(NaturalWidth(child), room) : room);
        (isFixed ? fixed : free) += widths.back();
    }
    if (group.kind != Item::Kind::Row) return widths;
    for (size_t i = 0; free > 0 && i < widths.size(); ++i) {
        // With a room of 200, of which gaps and given widths take 60, other widths of 280 in all
        // are halved. The clamp keeps them from being enlarged here, which is left to `Grow`, and
        // from falling below 0 when the given widths alone exceed the room.
        if (group.children[i].style.width <= 0) widths[i] *= Clamp01((room - fixed) / free);
    }
    Grow(group, widths, room);
    return widths;
}

float NaturalHeight(const Item& item, float width) {
    if (item.style.height > 0) return item.style.height;
    // A scroll view asks for no height of its own, whatever it holds, and relies on its share in
    // `Grow`.
    if (item.kind == Item::Kind::ScrollView || item.kind == Item::Kind::Space) return 0;
    if (item.kind == Item::Kind::Slider) return item.style.fontSize * 1.6f;
    float height = item.kind == Item::Kind::Row ? 0 : Gaps(item);
    const std::vector<float> widths = ChildWidths(item, width);
    for (size_t i = 0; i < widths.size(); ++i) {
        const float child = NaturalHeight(item.children[i], widths[i]);
        height = item.kind == Item::Kind::Row ? std::max(height, child) : height + child;
    }
    height += TextBlock(item.text, item.style.fontSize, width - 2 * item.Padding().x).Size().y + 2 * item.Padding().y;
    return item.style.maxHeight > 0 ? std::min(height, item.style.maxHeight) : height;
}

}  // namespace

Vec2 Item::Padding() const {
    switch (kind) {
        case Kind::Area: return Vec2(Gap() * 1.5f);
        case Kind::Label: return Vec2(0, Gap());
        case Kind::Panel:
        case Kind::Button: return Vec2(0.7f, 0.45f) * style.fontSize;
        default: return Vec2(0);
    }
}

void Item::Arrange(Rect slot) {
    rect = slot;
    const std::vector<float> widths = ChildWidths(*this, rect.Size().x);
    const float room = rect.Size().y - 2 * Padding().y;
    std::vector<float> heights;
    for (size_t i = 0; i < children.size(); ++i) {
        // In a row the height runs across, so a child without a given one fills the row.
        const bool stretches = kind == Kind::Row && children[i].style.height <= 0;
        heights.push_back(stretches ? room : NaturalHeight(children[i], widths[i]));
    }
    if (kind != Kind::Row) Grow(*this, heights, room);

    Vec2 corner = rect.min + Padding();
    const int axis = kind == Kind::Row ? 0 : 1;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 size{widths[i], heights[i]};
        children[i].Arrange({corner, corner + size});
        corner[axis] += size[axis] + Gap();
    }
}

}  // namespace Brennik::Engine::Gui
