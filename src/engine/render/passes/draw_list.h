#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Brennik::Engine {

class Geometry;
class GpuTexture;
class Material;
class Mesh;

/// Where a picture is seen from.
struct Viewpoint {
    Mat4 viewProjection{1};
    Vec3 position{0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    bool orthographic = false;

    Vec3 ToEye(Vec3 point) const { return orthographic ? -forward : position - point; }
    float DepthOf(Vec3 point) const { return glm::dot(point - position, forward); }
};

/// The six planes around what a projection shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// False only where the box is wholly outside.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes;
};

/// One mesh, placed and coloured.
struct MeshDraw {
    const Mesh* mesh;
    Geometry* geometry = nullptr;     // in place of the mesh's own
    bool geometryHasDetails = false;  // holds the mesh's coarser versions as well, as `Mesh::DetailedIndices`
    const Material* material;
    Mat4 toWorld;
    Bounds bounds;  // in the world
    Vec4 tint{1};
    Vec4 paint{0};
    bool mirrored = false;
    bool castsShadow = true;
    bool receivesShadow = true;
};

struct FlatVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;  // premultiplied
};

/// A run of unlit, translucent triangles: particles, lines.
struct FlatDraw {
    const GpuTexture* texture;
    size_t first;
    size_t count;
    float depth;
    int order;
    bool onTop;
};

/// Everything that one camera is about to draw.
struct DrawList {
    Viewpoint view;
    std::vector<MeshDraw> meshes;
    std::vector<FlatVertex> vertices;
    std::vector<FlatDraw> flats;

    /// Starts a run of quads, which is sorted among the others by `order` and then by the distance of `center`.
    void BeginFlat(const GpuTexture& texture, Vec3 center, int order = 0, bool onTop = false);
    /// Corners go round the quad.
    void AddQuad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d);
    void Clear();
};

/// The premultiplied form of a colour that covers what is behind it, or adds to it.
inline Vec4 FlatColor(Vec4 color, bool additive) { return {Vec3(color) * color.a, additive ? 0.0f : color.a}; }

}  // namespace Brennik::Engine
