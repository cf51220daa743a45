/*
 * Collects what a camera is to draw and tests boxes against its view. Quads join the run opened
 * last, so `BeginFlat` must come before `AddQuad`.
 */
#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {

// Gribb and Hartmann, "Fast Extraction of Viewing Frustum Planes from the World-View-Projection Matrix" (2001).
Frustum::Frustum(const Mat4& viewProjection) {
    // glm stores columns, and the planes need rows. A point is inside while -w <= x <= w, which
    // gives the pair w + x >= 0 and w - x >= 0 for each axis.
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    // Tests the corner that reaches farthest inwards. Only the sign matters, so the planes needn't
    // be normalised.
    return std::ranges::all_of(planes, [&](const Vec4& plane) {
        return glm::dot(plane, Vec4(box.center, 1)) + glm::dot(glm::abs(Vec3(plane)), box.extents) >= 0;
    });
}

void DrawList::BeginFlat(const GpuTexture& texture, Vec3 center, int order, bool onTop) {
    flats.push_back({&texture, vertices.size(), 0, view.DepthOf(center), order, onTop});
}

void DrawList::AddQuad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d) {
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
    flats.back().count += 6;
}

void DrawList::Clear() {
    meshes.clear();
    vertices.clear();
    flats.clear();
}

}  // namespace Brennik::Engine
