#include "engine/render/mesh_data.h"

#include <algorithm>

#include "engine/core/packing.h"

namespace Brennik::Engine {

namespace {
constexpr std::string_view meshSignature = "mesh-1";
}

std::string MeshData::ToBytes() const {
    Packer out(meshSignature);
    out.WriteList(vertices);
    out.WriteList(indices);
    return std::move(out.bytes);
}

MeshData MeshData::FromBytes(std::string_view bytes) {
    Unpacker in(bytes, meshSignature);
    MeshData mesh;
    mesh.vertices = in.ReadList<std::vector<MeshVertex>>();
    mesh.indices = in.ReadList<std::vector<uint32_t>>();
    const auto dangling = [&](uint32_t index) { return index >= mesh.vertices.size(); };
    if (mesh.indices.size() % 3 != 0 || std::ranges::any_of(mesh.indices, dangling))
        throw std::runtime_error("the mesh's triangles do not match its vertices");
    return mesh;
}

}  // namespace Brennik::Engine
