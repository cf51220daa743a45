/*
 * Switches the gizmos with F10 and, while they are on, draws a tree of the scenes' objects at the
 * right edge, where a click on a name selects that object.
 */
#include "engine/gui/gizmo_switch.h"

#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/scene/scene.h"

namespace Brennik::Engine::Gui {

void GizmoSwitch::OnGui() {
    if (Host::IsDevelopment() && Input::WentDown(Key::F10)) Gizmos::SetEnabled(!Gizmos::AreEnabled());
    if (!Host::IsDevelopment() || !Gizmos::AreEnabled()) return;

    const Rect rightEdge{{Screen::Size().x * 0.8f, 0}, Screen::Size()};
    const Group area =
        Area(rightEdge, {.fontSize = Screen::Size().y * 0.019f, .background = Color::Black.WithAlpha(0.5f)});
    const Group scroll = ScrollView();
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (scene->Trunk().ChildCount() > 0) Label(scene->Name());
        ListChildren(scene->Trunk(), 0);
    }
}

void GizmoSwitch::ListChildren(const Object& parent, int depth) {
    for (const Ref<Object>& child : parent.Children()) {
        // Read again for each child, since a click on an earlier sibling may have changed the
        // selection.
        const Ref<Object> selected = Gizmos::Selected();
        const bool isSelected = child == selected;
        {
            // The row has to close before the recursion below, or the grandchildren would be laid
            // out beside the name and not under it.
            const Group row = Row();
            Space(float(depth) * 10);
            const Style style{.grow = 1, .align = Align::Left, .enabled = child->IsActive()};
            if (Toggle(isSelected, child->Name(), style) != isSelected) {
                // A click on the object already selected moves the selection up to its parent.
                Gizmos::Select(isSelected ? child->Parent() : child);
            }
        }
        if (selected && selected->IsChildOf(child)) ListChildren(*child, depth + 1);
    }
}

}  // namespace Brennik::Engine::Gui
