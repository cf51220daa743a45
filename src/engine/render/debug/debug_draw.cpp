/*
 * Draws developers' lines and shapes as flat quads added to a `DrawList`. `DebugDraw` calls store
 * timed lines in the shared `state` at any moment, and `Gizmos::Submit` turns them into quads.
 * `Submit` then runs the gizmo hooks, and only while it runs is `state.list` set, so shapes asked
 * for at other times are dropped. A hook in the input phase removes lines whose time is up.
 */
#include "engine/render/debug/debug_draw.h"

#include "engine/core/time.h"
#include "engine/render/passes/draw_list.h"
#include "engine/render/stamps.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

constexpr float HalfLineWidth = 0.0008f;  // for each unit of distance, which keeps it even on the screen

struct TimedLine {
    Vec3 from;
    Vec3 to;
    Color color;
    float until;
    bool depthTest;
};

struct State {
    bool enabled = false;
    Ref<Object> selected;
    std::vector<TimedLine> lines;
    DrawList* list = nullptr;  // while the hooks run
    Color color;
    Mat4 matrix{1};
} state;

// A line of 0 seconds has `until` equal to the time of its call, so `<=` removes it in the next
// input phase even if the clock has not moved.
const PhaseHook expiryHook{
    Phase::Input, [] { std::erase_if(state.lines, [](const TimedLine& line) { return line.until <= Time::Now(); }); }};
// This also turns gizmos off and forgets the selection.
const PhaseHook resetHook{Phase::Reset, [] { state = {}; }};

// The 1 lets the matrix move the point as well as turn it. The resulting w is dropped without a
// division, so projections do not work here.
Vec3 ToWorld(Vec3 point) { return state.matrix * Vec4(point, 1); }

void AddQuad(Stamp stamp, const std::array<Vec3, 4>& corners, Color color, bool onTop = true) {
    const Vec4 rgba = FlatColor(color.Rgba(), false);
    state.list->BeginFlat(TextureOf(stamp), corners[0], 0, onTop);
    state.list->AddQuad({corners[0], {0, 0}, rgba}, {corners[1], {1, 0}, rgba}, {corners[2], {1, 1}, rgba},
                        {corners[3], {0, 1}, rgba});
}

void AddLine(Vec3 from, Vec3 to, Color color, bool onTop) {
    const Viewpoint& view = state.list->view;
    // The cross product lies across both the line and the direction of sight, which turns the
    // ribbon's broad side to the viewer. Each end is widened by its own depth: 0.008 to either
    // side at depth 10, 0.08 at depth 100.
    const Vec3 side = Normalized(glm::cross(Normalized(view.ToEye(from)), to - from)) * HalfLineWidth;
    const Vec3 atStart = side * std::abs(view.DepthOf(from));
    const Vec3 atEnd = side * std::abs(view.DepthOf(to));
    AddQuad(Stamp::Band, {from - atStart, from + atStart, to + atEnd, to - atEnd}, color, onTop);
}

/// Calls `visit` with the four corners of each face of a box.
void ForEachFace(Vec3 center, Vec3 size, const auto& visit) {
    // Each column is half an edge: size (2, 4, 6) gives (1, 0, 0), (0, 2, 0) and (0, 0, 3).
    const Mat3 axes(size.x / 2, 0, 0, 0, size.y / 2, 0, 0, 0, size.z / 2);
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 u = axes[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3];
        for (const Vec3& middle : {center - axes[axis], center + axes[axis]}) {
            // The corners go round the face, as `AddQuad` needs, and the first two and last two
            // each span an edge along `u`, on which `WireCube` relies.
            visit(std::array{middle - u - v, middle + u - v, middle + u + v, middle - u + v});
        }
    }
}

}  // namespace

void DebugDraw::Line(Vec3 from, Vec3 to, Color color, float seconds, bool depthTest) {
    // Lines sent while gizmos are off are not kept, so turning them on later does not bring them
    // back.
    if (state.enabled) state.lines.push_back({from, to, color, Time::Now() + seconds, depthTest});
}

void DebugDraw::Ray(Vec3 from, Vec3 offset, Color color, float seconds, bool depthTest) {
    Line(from, from + offset, color, seconds, depthTest);
}

bool Gizmos::AreEnabled() { return state.enabled; }

void Gizmos::SetEnabled(bool enabled) { state.enabled = enabled; }

Ref<Object> Gizmos::Selected() { return state.selected; }
void Gizmos::Select(Ref<Object> object) { state.selected = object; }

void Gizmos::SetColor(Color color) { state.color = color; }

void Gizmos::SetMatrix(const Mat4& toWorld) { state.matrix = toWorld; }

void Gizmos::Line(Vec3 from, Vec3 to) {
    if (state.list) AddLine(ToWorld(from), ToWorld(to), state.color, true);
}

void Gizmos::Ray(Vec3 from, Vec3 offset) { Line(from, from + offset); }

void Gizmos::Sphere(Vec3 center, float radius) {
    if (!state.list) return;
    const Vec3 middle = ToWorld(center);
    // Only the matrix's x axis sets the scale, so the disc stays round under an uneven one. With a
    // scale of 2, radius 0.5 reaches 1.
    const float reach = radius * glm::length(Vec3(state.matrix[0]));
    // The view's own axes make the disc face the camera, so that one quad passes for a sphere.
    const Vec3 u = state.list->view.right * reach;
    const Vec3 v = state.list->view.up * reach;
    AddQuad(Stamp::Disc, {middle - u - v, middle + u - v, middle + u + v, middle - u + v}, state.color);
}

void Gizmos::WireSphere(Vec3 center, float radius) {
    constexpr int Sides = 24;
    const Mat3 axes(radius);
    for (int axis = 0; axis < 3; ++axis) {
        const auto corner = [&](int index) {
            const float angle = 2 * Pi * float(index) / Sides;
            return center + axes[axis] * std::cos(angle) + axes[(axis + 1) % 3] * std::sin(angle);
        };
        // The last corner, at index 24, is a full turn and meets the first, closing the circle.
        for (int i = 0; i < Sides; ++i) Line(corner(i), corner(i + 1));
    }
}

void Gizmos::Cube(Vec3 center, Vec3 size) {
    if (!state.list) return;
    ForEachFace(center, size, [](std::array<Vec3, 4> corners) {
        for (Vec3& corner : corners) corner = ToWorld(corner);
        AddQuad(Stamp::Band, corners, state.color.WithAlpha(state.color.a / 2));
    });
}

void Gizmos::WireCube(Vec3 center, Vec3 size) {
    // Two edges of each face are enough. The pair of faces across one axis yields the four edges
    // along the next axis, so three pairs give all 12 once, where drawing whole outlines would
    // double each.
    ForEachFace(center, size, [](const std::array<Vec3, 4>& corners) {
        Line(corners[0], corners[1]);
        Line(corners[2], corners[3]);
    });
}

void Gizmos::Submit(DrawList& list) {
    if (!state.enabled) return;
    state.list = &list;
    // Colour and matrix start afresh, so the last hook of one submission does not affect the next.
    // Within one, they carry over from hook to hook.
    state.color = Color::White;
    state.matrix = Mat4(1);
    for (const TimedLine& line : state.lines) AddLine(line.from, line.to, line.color, !line.depthTest);
    World::RunGizmoHooks(state.selected);
    state.list = nullptr;
}

}  // namespace Brennik::Engine
