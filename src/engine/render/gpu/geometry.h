#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace Brennik::Engine {

/// `Byte` reaches the shader as 0 to 1.
enum class AttributeType { Float, Byte };

struct Attribute {
    int components;
    AttributeType type = AttributeType::Float;
};

enum class Primitive { Triangles, Lines };

/// Vertices, with optional indices and instances, on the graphics card.
class Geometry {
public:
    /// Attributes lie packed in the order given and take shader locations from 0, the instance's after the vertex's.
    explicit Geometry(std::initializer_list<Attribute> vertex, std::initializer_list<Attribute> instance = {});
    ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    void SetVertices(const auto& vertices) { Fill(vertexBuffer, std::as_bytes(std::span(vertices))); }
    void SetInstances(const auto& instances) { Fill(instanceBuffer, std::as_bytes(std::span(instances))); }
    void SetIndices(std::span<const uint32_t> indices);

    /// Draws `count` indices from `first`, or as many vertices where there are no indices.
    void Draw(size_t first, size_t count, Primitive primitive = Primitive::Triangles) const;
    void DrawInstanced(size_t first, size_t count, size_t instanceCount) const;

private:
    static void Fill(unsigned buffer, std::span<const std::byte> bytes);

    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned instanceBuffer = 0;
    unsigned indexBuffer = 0;
};

}  // namespace Brennik::Engine
