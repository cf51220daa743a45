// Draws all canvases over the scene.

#include <GLES3/gl3.h>

#include "engine/canvas/drawing/painter.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/group.h"
#include "engine/canvas/pointers.h"
#include "engine/canvas/visible_tree.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

std::unique_ptr<Painter> painter;

// Keeps the x and y of both axes and of the translation and drops depth, which leaves a flat
// affine transform.
Mat3 Flattened(const Mat4& matrix) {
    return {Vec3(Vec2(matrix[0]), 0), Vec3(Vec2(matrix[1]), 0), Vec3(Vec2(matrix[3]), 1)};
}

// The translation makes up for the scaling, so the point stays put: at x = 100 and scale 0.92 it
// is 8, and 92 + 8 = 100.
Mat3 ScalingAbout(Vec2 point, float scale) {
    return {Vec3(scale, 0, 0), Vec3(0, scale, 0), Vec3(point * (1 - scale), 1)};
}

/// Paints an item and all below it, and gives the index of the next. `feedback` is the squash of buttons around it.
size_t Paint(const std::vector<VisibleTree::Item>& items, size_t index, Mat3 feedback) {
    const VisibleTree::Item& item = items[index];
    const Mat3 placement = Flattened(item.object->Matrix());
    if (item.target) {
        // Scales about the box's middle in screen space, inside the squash of outer buttons. The
        // children receive the product and so move along with their button.
        feedback *= ScalingAbout(Vec2(placement * Vec3(item.rect.Center(), 1)), item.target->FeedbackScale());
    }
    painter->SetTransform(feedback * placement);
    painter->SetOpacity(item.alpha);
    // Skips just this item's graphic; its children are still visited.
    if (item.graphic && item.graphic->Alpha() > 0 && painter->PixelsPerUnit() > 0) {
        item.graphic->Draw(*painter, item.rect);
    }

    // Opened after the item's own graphic, which its mask therefore doesn't cut, and alive until
    // the children below are painted.
    Painter::Clip clip(*painter);
    if (item.mask) clip.ToRect(item.rect, item.mask->Radius());
    // A child directly follows its parent or the subtree of the sibling before it, so each call
    // returns the index after its own subtree.
    size_t next = index + 1;
    while (next < items.size() && items[next].parent == int(index)) next = Paint(items, next, feedback);
    return next;
}

void DrawCanvases() {
    const VisibleTree tree;
    if (tree.Items().empty()) return;
    Window::RequireGraphics();
    if (!painter) painter = std::make_unique<Painter>();
    for (size_t index = 0; index < tree.Items().size();) index = Paint(tree.Items(), index, Mat3(1));

    // Flush draws to whatever surface is bound, so the window's has to be bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, Window::Framebuffer());
    glViewport(0, 0, Screen::Width(), Screen::Height());
    painter->Flush(Screen::Size());
}

const PhaseHook drawHook{Phase::DrawCanvas, DrawCanvases};
const PhaseHook resetHook{Phase::Reset, [] { painter.reset(); }};

}  // namespace
}  // namespace Brennik::Engine
