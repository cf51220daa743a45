/*
 * Keeps a triangle mesh in main memory and on the graphics card. Bounds, main colour and size are
 * worked out in the constructor, so they outlast the vertices. `Gpu` uploads when the cache holds
 * no copy, `MakeDetails` adds coarser index lists to it, and `DetailFor` picks among them. A mesh
 * with a file may let go of its data, since `LoadData` can read it again.
 */
#include "engine/render/mesh.h"

#include <map>

#include <meshoptimizer.h>

#include "engine/render/gpu/geometry.h"
#include "engine/scene/content.h"

namespace Brennik::Engine {
namespace {

constexpr float CoarserErrors[] = {0.003f, 0.006f, 0.012f, 0.03f};  // as shares of the mesh's size

// A triangle adds its area, times `paint`, to the colour of its first corner. The cross product
// gives twice the area, which doesn't change the comparison.
Color MainColorOf(const MeshData& data) {
    std::map<std::array<uint8_t, 3>, float> areas;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const MeshVertex& corner = data.vertices[data.indices[i]];
        const Vec3 side = data.vertices[data.indices[i + 1]].position - corner.position;
        const Vec3 otherSide = data.vertices[data.indices[i + 2]].position - corner.position;
        areas[corner.color] += glm::length(glm::cross(side, otherSide)) * float(corner.paint);
    }
    const auto most = std::ranges::max_element(areas, {}, [](const auto& entry) { return entry.second; });
    return most == areas.end() ? Color::White : Color::FromBytes(most->first[0], most->first[1], most->first[2]);
}

/// The spare byte tells the shader how high a vertex lies at rest, however it is skinned.
void MarkHeights(MeshData& data, const Bounds& bounds) {
    for (MeshVertex& vertex : data.vertices) {
        vertex.unused = uint8_t(255 * InverseLerp(bounds.Min().y, bounds.Max().y, vertex.position.y));
    }
}

/// The coarser versions have about as many indices again.
size_t GpuBytesOf(const MeshData& data) {
    // 1000 vertices of 32 bytes and 3000 indices count as 32000 + 2 * 12000 = 56000 bytes.
    return data.vertices.size() * sizeof(MeshVertex) + 2 * data.indices.size() * sizeof(uint32_t);
}

}  // namespace

Mesh::Mesh(MeshData meshData)
    : data(std::move(meshData)),
      gpuBytes(GpuBytesOf(data)),
      bounds(BoundsOf(data.vertices)),
      mainColor(MainColorOf(data)),
      hasGloss(std::ranges::any_of(data.vertices, &MeshVertex::gloss)) {
    MarkHeights(data, bounds);
}

Mesh::~Mesh() = default;

std::unique_ptr<Mesh> Mesh::LoadBaked(const std::string& path) {
    const std::string file = (path.starts_with("shapes/") ? path : "shapes/" + path) + ".mesh";
    auto mesh = std::make_unique<Mesh>(MeshData::FromBytes(Content::ReadBytes(file)));
    mesh->file = file;
    mesh->keepsData = false;
    mesh->DropUnwantedData();
    return mesh;
}

const MeshData& Mesh::Data() const {
    // From here on the data stays, because the caller holds a reference to what a later upload
    // would otherwise empty.
    keepsData = true;
    LoadData();
    return data;
}

void Mesh::LoadData() const {
    if (!data.vertices.empty() || file.empty()) return;
    data = MeshData::FromBytes(Content::ReadBytes(file));
    MarkHeights(data, bounds);
}

void Mesh::DropUnwantedData() const {
    if (!keepsData) data = {};
}

Geometry& Mesh::Gpu() const {
    if (Geometry* loaded = geometry.Find()) return *loaded;
    return geometry.Create(gpuBytes, [this] {
        LoadData();
        // A new copy holds only the whole mesh, so earlier details are void. The data must be
        // loaded by now, as dropped data would count no indices.
        details = {{0, {0, data.indices.size()}}};
        return Upload();
    });
}

size_t Mesh::MakeDetails() const {
    // This comes first, as a new upload resets `details`.
    Geometry& copy = Gpu();
    if (details.size() > 1 || details[0].second.count == 0) return 0;
    LoadData();

    // Coarser versions share the vertices, and their indices follow those of the whole.
    const float* positions = &data.vertices[0].position.x;
    const float size = meshopt_simplifyScale(positions, data.vertices.size(), sizeof(MeshVertex));
    std::vector<uint32_t> all = data.indices;
    std::vector<uint32_t> coarse = data.indices;
    for (const float error : CoarserErrors) {
        // With a target of 0 indices, the error and not a count ends each pass, which goes on from
        // the result of the one before.
        coarse.resize(meshopt_simplify(coarse.data(), coarse.data(), coarse.size(), positions, data.vertices.size(),
                                       sizeof(MeshVertex), 0, error, 0, nullptr));
        meshopt_optimizeVertexCache(coarse.data(), coarse.data(), coarse.size(), data.vertices.size());
        // The range starts where `all` ends before the insertion: after 3000 indices of the whole,
        // a version with 1800 starts at 3000 and the next at 4800. `size` turns the error from a
        // share into a length.
        details.push_back({error * size, {all.size(), coarse.size()}});
        all.insert(all.end(), coarse.begin(), coarse.end());
    }
    copy.SetIndices(all);
    if (keepsData) detailedIndices = std::move(all);
    DropUnwantedData();
    return details[0].second.count / 3;
}

Mesh::Detail Mesh::DetailFor(float tolerance) const {
    Gpu();
    // Errors rise with the level. At a size of 1 they are 0, 0.003, 0.006, 0.012 and 0.03, so a
    // tolerance of 0.01 takes the third; before `MakeDetails` there is only the whole.
    size_t level = 0;
    while (level + 1 < details.size() && details[level + 1].first <= tolerance) ++level;
    return details[level].second;
}

std::unique_ptr<Geometry> Mesh::Upload() const {
    using Layout = std::initializer_list<Attribute>;
    // The first layout below has to add up to this: 12 + 12 + 4 + 4 bytes.
    static_assert(sizeof(MeshVertex) == 32);
    auto copy = std::make_unique<Geometry>(Layout{{3}, {3}, {4, AttributeType::Byte}, {4, AttributeType::Byte}},
                                           Layout{{4}, {4}, {4}, {4}, {4}});
    LoadData();
    copy->SetVertices(data.vertices);
    copy->SetIndices(data.indices);
    DropUnwantedData();
    return copy;
}

Bounds BoundsOf(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty()) return {};
    // Starting from a vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 min = vertices[0].position;
    Vec3 max = min;
    for (const MeshVertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromCorners(min, max);
}

}  // namespace Brennik::Engine
