/*
 * Places child boxes in stacks and grids. Arrange insets the rectangle by the padding, takes the
 * joining children from Members, works out sizes and calls Place on each; the preferred sizes run
 * the same measuring without placing anything. A stack settles widths before heights, while a grid
 * derives everything from its column and row counts. Setters invalidate so that the boxes are laid
 * out anew.
 */
#include "engine/canvas/layouts.h"

namespace Brennik::Engine {

REGISTER(Row)
REGISTER(Column)
REGISTER(Grid)

Layout* Layout::On(const Object& owner) {
    const Ref<Layout> layout = owner.GetComponent<Layout>();
    return layout && layout->IsEnabled() ? layout.Get() : nullptr;
}

void Layout::SetPadding(Margins value) {
    padding = value;
    Invalidate();
}

void Layout::SetAlign(Align value) {
    align = value;
    Invalidate();
}

std::vector<Box*> Layout::Members() const {
    std::vector<Box*> members;
    for (const auto& child : object->ChildList()) {
        if (Box& box = Box::Of(*child); box.JoinsLayout()) members.push_back(&box);
    }
    return members;
}

void Stack::SetSpacing(float value) {
    spacing = value;
    Invalidate();
}

void Stack::Arrange(const Rect& rect) {
    const Rect room = padding.Inset(rect);
    const std::vector<Box*> members = Members();
    const std::vector<Vec2> sizes = Measure(members, room.Size().x, room.Size().y);
    const float span = Span(sizes, axis);
    const float start = room.min[axis] + (room.Size()[axis] - span) * FractionOf(align)[axis];

    float travelled = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        Vec2 corner = room.min + (room.Size() - sizes[i]) * FractionOf(align);
        // The vertical axis points up, so a column counts down from its top: in a span of 100, a
        // first member 30 tall starts at 70.
        corner[axis] = start + (axis == 0 ? travelled : span - travelled - sizes[i].y);
        members[i]->Place({corner, corner + sizes[i]});
        travelled += sizes[i][axis] + spacing;
    }
}

float Stack::PreferredWidth() {
    std::vector<Vec2> sizes;
    for (const Box* member : Members()) sizes.emplace_back(member->PreferredWidth(), 0);
    return Span(sizes, 0) + padding.Total().x;
}

float Stack::PreferredHeight(float width) {
    // With the height left open, members keep the heights they prefer at their adapted widths.
    return Span(Measure(Members(), width - padding.Total().x, std::nullopt), 1) + padding.Total().y;
}

std::vector<Vec2> Stack::Measure(const std::vector<Box*>& members, float width, std::optional<float> height) const {
    std::vector<Vec2> sizes;
    for (const Box* member : members) sizes.emplace_back(member->PreferredWidth(), 0);
    Adapt(members, sizes, 0, width);
    // Heights wait until the widths have been adapted, because a member's height can depend on its
    // width.
    for (size_t i = 0; i < members.size(); ++i) sizes[i].y = members[i]->PreferredHeight(sizes[i].x);
    if (height) Adapt(members, sizes, 1, *height);
    return sizes;
}

void Stack::Adapt(const std::vector<Box*>& members, std::vector<Vec2>& sizes, int along, float room) const {
    // Across the stack each member is fitted to the room by itself, with no sharing.
    if (along != axis) {
        for (size_t i = 0; i < members.size(); ++i) {
            float& length = sizes[i][along];
            if (stretch || (length > room && members[i]->CanShrink(along))) length = room;
        }
        return;
    }
    constexpr float Negligible = 0.005f;
    const float spare = room - Span(sizes, along);
    if (std::abs(spare) < Negligible) return;
    const auto shareOf = [&](size_t i) {
        // Spare room is shared by Grow, a shortage by current size. Without spacing, members of
        // 100 and 300 in a room of 320 lack 80, so they give up 20 and 60.
        return spare > 0 ? members[i]->Grow() : members[i]->CanShrink(along) ? sizes[i][along] : 0;
    };
    float shares = 0;
    for (size_t i = 0; i < members.size(); ++i) shares += shareOf(i);
    // When no member can grow or shrink, the sizes stay as they are, which also avoids dividing by
    // zero.
    for (size_t i = 0; shares > 0 && i < members.size(); ++i) {
        sizes[i][along] = std::max(sizes[i][along] + spare * shareOf(i) / shares, 0.0f);
    }
}

float Stack::Span(const std::vector<Vec2>& sizes, int along) const {
    float span = 0;
    for (const Vec2& size : sizes) span = along == axis ? span + size[along] + spacing : std::max(span, size[along]);
    // The loop adds a spacing after each member, so the last one is taken off again.
    return along == axis && !sizes.empty() ? span - spacing : span;
}

void Grid::Arrange(const Rect& rect) {
    const Rect room = padding.Inset(rect);
    const std::vector<Box*> members = Members();
    // Shape gets the full width, not the room's, because it subtracts the padding itself.
    const glm::ivec2 shape = Shape(int(members.size()), rect.Size().x);
    // On an axis on which the cell has no length, the members share the room.
    const Vec2 share = (room.Size() + spacing) / Vec2(glm::max(shape, 1)) - spacing;
    // The share counts one spacing per column, then drops it: a room of 320 with spacing 10 and
    // three columns gives (320 + 10) / 3 - 10 = 100.
    const Vec2 size{cell.x > 0 ? cell.x : share.x, cell.y > 0 ? cell.y : share.y};
    const Vec2 origin = room.min + (room.Size() + spacing - Vec2(shape) * (size + spacing)) * FractionOf(align);
    for (int i = 0; i < int(members.size()); ++i) {
        // Rows are numbered from the bottom, so the first members get the highest row.
        const int row = shape.y - 1 - i / shape.x;
        // Seven members in three columns leave two cells empty, so the last row moves right by one
        // cell.
        const float indent = centerLastRow && row == 0 ? float(shape.x * shape.y - int(members.size())) / 2 : 0;
        const Vec2 corner = origin + Vec2(float(i % shape.x) + indent, row) * (size + spacing);
        members[i]->Place({corner, corner + size});
    }
}

float Grid::PreferredWidth() {
    const int count = int(Members().size());
    // This width has space for one cell more than there are members, so unless `columns` or `rows`
    // is set, they all count as one row.
    return Span(Shape(count, float(count + 1) * (cell + spacing).x + padding.Total().x)).x + padding.Total().x;
}

float Grid::PreferredHeight(float width) { return Span(Shape(int(Members().size()), width)).y + padding.Total().y; }

glm::ivec2 Grid::Shape(int count, float width) const {
    // The small addition keeps rounding from losing a column that fits exactly.
    const int fitting = TruncateToInt((width - padding.Total().x + spacing.x + 0.01f) / (cell + spacing).x);
    // `columns` wins over `rows`. Seven members in three rows need (7 + 2) / 3 = 3 columns,
    // rounded up by the whole-number division.
    const int wanted = columns > 0 ? columns : rows > 0 ? (count + rows - 1) / rows : fitting;
    // At least one column remains even for an empty grid, so the division below is valid and gives
    // zero rows.
    const int across = std::max(std::min(wanted, count), 1);
    return {across, (count + across - 1) / across};
}

}  // namespace Brennik::Engine
