/*
 * Packs a mesh into a compact byte string and reads it back. Writing puts a signature, the vertex
 * count and the triangle count before two meshoptimizer streams; reading keeps that order, since
 * the counts size the arrays that the streams are decoded into. Positions and normals lose
 * precision on the way out. Vertices are stored as raw `MeshVertex` memory, so changing that
 * struct changes what stored meshes mean.
 */
#include "engine/render/mesh_data.h"

#include <meshoptimizer.h>

#include <algorithm>

#include "engine/core/packing.h"

namespace Brennik::Engine {

namespace {

constexpr std::string_view meshSignature = "mesh-2";
// Of a float's mantissa. The bytes that rounding clears cost the codec nothing.
constexpr int positionBits = 15;
constexpr int normalBits = 7;

unsigned char* BytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Takes the vertices by value because rounding overwrites them, and the caller's mesh must keep
// its precision.
std::string Encode(std::vector<MeshVertex> vertices) {
    for (MeshVertex& vertex : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            vertex.position[axis] = meshopt_quantizeFloat(vertex.position[axis], positionBits);
            vertex.normal[axis] = meshopt_quantizeFloat(vertex.normal[axis], normalBits);
        }
    }
    std::string code(meshopt_encodeVertexBufferBound(vertices.size(), sizeof(MeshVertex)), 0);
    // The buffer starts at the worst-case size; the encoder returns the length it used, and the
    // rest is cut off.
    code.resize(
        meshopt_encodeVertexBuffer(BytesOf(code), code.size(), vertices.data(), vertices.size(), sizeof(MeshVertex)));
    return code;
}

std::string Encode(const std::vector<uint32_t>& indices, size_t vertexCount) {
    std::string code(meshopt_encodeIndexBufferBound(indices.size(), vertexCount), 0);
    code.resize(meshopt_encodeIndexBuffer(BytesOf(code), code.size(), indices.data(), indices.size()));
    return code;
}

}  // namespace

std::string MeshData::ToBytes() const {
    Packer out(meshSignature);
    out.Write(uint32_t(vertices.size()));
    out.Write(uint32_t(indices.size() / 3));
    out.WriteList(Encode(vertices));
    out.WriteList(Encode(indices, vertices.size()));
    return std::move(out.bytes);
}

MeshData MeshData::FromBytes(std::string_view bytes) {
    Unpacker in(bytes, meshSignature);
    MeshData mesh;
    auto& [vertices, indices] = mesh;
    vertices.resize(in.Read<uint32_t>());
    // 36 indices were written as 12 triangles and become 36 again. Widening before the
    // multiplication keeps a large count from wrapping at 32 bits.
    indices.resize(size_t(in.Read<uint32_t>()) * 3);
    std::string vertexCode = in.ReadList<std::string>();
    std::string indexCode = in.ReadList<std::string>();
    if (meshopt_decodeVertexBuffer(vertices.data(), vertices.size(), sizeof(MeshVertex), BytesOf(vertexCode),
                                   vertexCode.size()) != 0 ||
        meshopt_decodeIndexBuffer(indices.data(), indices.size(), BytesOf(indexCode), indexCode.size()) != 0) {
        throw std::runtime_error("the mesh is damaged");
    }
    // A stream can decode well and still name a vertex that isn't there: with 8 vertices, index 8
    // is refused.
    if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= mesh.vertices.size(); }))
        throw std::runtime_error("the mesh's triangles do not match its vertices");
    return mesh;
}

}  // namespace Brennik::Engine
