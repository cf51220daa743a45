/*
 * Flattens the active objects of all canvases into one list, back to front, each with the alpha,
 * reachability and mask it inherits. The constructor settles each canvas and walks it depth first
 * through `Add`, which leaves out fully transparent trees. Raycasts read the list backwards and
 * test a point against an item's box and its chain of masks.
 */
#include "engine/canvas/visible_tree.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/group.h"
#include "engine/canvas/pointers.h"

namespace Brennik::Engine {
namespace {

void ApplyGroup(const Group& group, VisibleTree::Item& item) {
    if (!group.IsEnabled()) return;
    // Nested groups multiply: 0.5 within 0.5 shows at 0.25. One group that doesn't block input
    // makes everything below it unreachable.
    item.alpha *= group.Alpha();
    item.reachable &= group.BlocksInput();
}

/// What a canvas takes over from the canvases and groups around it.
VisibleTree::Item Surroundings(const Canvas& canvas) {
    VisibleTree::Item item;
    const Ref<Object> parent = canvas.Owner()->Parent();
    if (!parent) return item;
    for (const Ref<Group>& group : parent->GetAllInParents<Group>()) ApplyGroup(*group, item);
    for (const Ref<Canvas>& outer : parent->GetAllInParents<Canvas>()) {
        // Zero alpha makes `Add` drop the whole canvas, so a canvas inside a disabled one is
        // hidden with it.
        if (!outer->IsEnabled()) item.alpha = 0;
    }
    return item;
}

}  // namespace

bool VisibleTree::Item::CatchesTouches() const { return reachable && (target || (graphic && graphic->BlocksInput())); }

VisibleTree::VisibleTree() {
    for (Canvas* canvas : Canvas::Sorted()) {
        // `Add` reads the settled rectangles, so the layout has to be finished first.
        canvas->GetBox().Settle();
        Add(*canvas->Owner(), Surroundings(*canvas), true);
    }
}

bool VisibleTree::Contains(const Item& item, Vec2 point) const {
    // The inverse of the flat part of the transform, which a zero scale in depth doesn't harm.
    const Mat4& matrix = item.object->Matrix();
    // Undoes the translation, then rotation and scale: with a scale of 2 and an origin at (100,
    // 50), the point (120, 50) becomes (10, 0).
    const Vec2 local = glm::inverse(glm::mat2(matrix)) * (point - Vec2(matrix[3]));
    return item.rect.Contains(local) && IsUnmasked(item, point);
}

bool VisibleTree::IsUnmasked(const Item& item, Vec2 point) const {
    // `Contains` asks this again for the mask's own item, so the test climbs through all enclosing
    // masks.
    return item.clippedBy == None || Contains(items[item.clippedBy], point);
}

Object* VisibleTree::Raycast(Vec2 point) const {
    // Later items are drawn over earlier ones, so the first match from the back is the foremost.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->CatchesTouches() && Contains(*item, point)) return item->object;
    }
    return nullptr;
}

// `item` arrives with what the parent hands down and is a copy, so changes here reach this
// object's children but not its siblings.
void VisibleTree::Add(Object& object, Item item, bool isCanvasRoot) {
    for (const auto& owned : object.ComponentList()) {
        Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        // These three are compared by exact type and come before the check for being enabled: a
        // box gives its rectangle regardless, a nested canvas ends the walk here, and `ApplyGroup`
        // checks the group itself.
        if (type == typeid(Box)) {
            item.rect = static_cast<const Box&>(*component).SettledRect();
        } else if (type == typeid(Canvas)) {
            if (!isCanvasRoot) return;  // it has its own turn
        } else if (type == typeid(Group)) {
            ApplyGroup(static_cast<const Group&>(*component), item);
        } else if (!component->IsEnabled()) {
            continue;
        } else if (type == typeid(Mask)) {
            item.mask = static_cast<const Mask*>(component);
        } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            item.graphic = graphic;
        } else if (auto* target = dynamic_cast<PointerTarget*>(component)) {
            item.target = target;
        }
    }
    // Nothing below could be seen either, since alpha is only ever multiplied on the way down.
    if (item.alpha <= 0) return;

    // An index rather than a pointer, because the list may move in memory as the children are
    // added.
    const int index = int(items.size());
    item.object = &object;
    items.push_back(item);
    const Item inherited{.alpha = item.alpha,
                         .reachable = item.reachable,
                         .parent = index,
                         .clippedBy = item.mask ? index : item.clippedBy};
    for (const auto& child : object.ChildList()) {
        if (child->IsActiveSelf()) Add(*child, inherited, false);
    }
}

}  // namespace Brennik::Engine
