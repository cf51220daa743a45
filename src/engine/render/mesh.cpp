#include "engine/render/mesh.h"

#include <map>

#include "engine/render/gpu/geometry.h"
#include "engine/scene/content.h"

namespace Brennik::Engine {
namespace {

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

}  // namespace

Mesh::Mesh(MeshData meshData)
    : data(std::move(meshData)), bounds(BoundsOf(data.vertices)), mainColor(MainColorOf(data)) {
    for (MeshVertex& vertex : data.vertices) {
        hasGloss |= vertex.gloss > 0;
        // The spare byte tells the shader how high a vertex lies at rest, however it is skinned.
        vertex.unused = uint8_t(255 * InverseLerp(bounds.Min().y, bounds.Max().y, vertex.position.y));
    }
}

Mesh::~Mesh() = default;

std::unique_ptr<Mesh> Mesh::LoadBaked(const std::string& path) {
    const std::string file = (path.starts_with("shapes/") ? path : "shapes/" + path) + ".mesh";
    return std::make_unique<Mesh>(MeshData::FromBytes(Content::ReadBytes(file)));
}

Geometry& Mesh::Gpu() const {
    if (!geometry) geometry = Upload();
    return *geometry;
}

std::unique_ptr<Geometry> Mesh::Upload() const {
    using Layout = std::initializer_list<Attribute>;
    static_assert(sizeof(MeshVertex) == 32);
    auto copy = std::make_unique<Geometry>(Layout{{3}, {3}, {4, AttributeType::Byte}, {4, AttributeType::Byte}},
                                           Layout{{4}, {4}, {4}, {4}, {4}});
    copy->SetVertices(data.vertices);
    copy->SetIndices(data.indices);
    return copy;
}

Bounds BoundsOf(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty()) return {};
    Vec3 min = vertices[0].position;
    Vec3 max = min;
    for (const MeshVertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromCorners(min, max);
}

}  // namespace Brennik::Engine
