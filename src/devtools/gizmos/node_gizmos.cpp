/*
 * Walks the tree depth first from a chosen root and draws each node before its children. The
 * drawing colour is shared state, so each step sets its own before it draws. Without a root
 * nothing is drawn.
 */
#include "engine/render/debug/debug_draw.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Draws an object and its active descendants as dots, with their axes and the lines between them if asked.
class NodeGizmos final : public Component {
    void OnGizmos() override {
        if (root) DrawNode(*root);
    }

    void DrawNode(const Object& node) const {
        Gizmos::SetColor(Color::Cyan);
        Gizmos::Sphere(node.Position(), 0.05f);
        if (showNodeAxes) {
            DrawNodeAxis(node.Position(), node.Right(), Color::Red);
            DrawNodeAxis(node.Position(), node.Up(), Color::Green);
            DrawNodeAxis(node.Position(), node.Forward(), Color::Blue);
        }
        for (const Ref<Object>& child : node.Children()) {
            // Skips the whole branch below an inactive child. The root itself isn't tested.
            if (!child->IsActive()) continue;
            DrawNode(*child);
            // Must follow the recursive call, which leaves the colour of whatever it drew last.
            Gizmos::SetColor(Color::White);
            if (connectNodes) Gizmos::Line(child->Position(), node.Position());
        }
    }

    static void DrawNodeAxis(Vec3 position, Vec3 direction, Color color) {
        Gizmos::SetColor(color);
        Gizmos::Ray(position, direction * 0.25f);
    }

    Ref<Object> root;
    bool connectNodes = false;
    bool showNodeAxes = false;

    REFLECT(NodeGizmos, Component, root, connectNodes, showNodeAxes)
};

REGISTER(NodeGizmos)

}  // namespace Brennik::Tolvik
