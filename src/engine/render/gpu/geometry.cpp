/*
 * Keeps vertices, instances and indices in OpenGL buffers and draws them. The constructor records
 * the attribute layout in a vertex array once, after which the setters only replace contents. Both
 * draw methods report their index counts to `Gathered`, which limits the work outstanding where
 * the processor draws. Its tally is shared by all geometries.
 */
#include "engine/render/gpu/geometry.h"

#include <GLES3/gl3.h>

#include "engine/device/host.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

// Where the processor draws, the driver gathers every triangle of a picture, with all that it needs to draw it,
// before it draws any. Handed over in parts, what is held stays bounded, and drawing begins sooner.
constexpr size_t IndicesPerPart = 60000;

// `gathered` counts since the last handover, and `lastPart` is the fence at that part's end, null
// before the first.
struct Handover {
    size_t gathered = 0;
    GLsync lastPart = nullptr;
};

Handover handover;

const PhaseHook resetHook{Phase::Reset, [] {
                              // Deleting a null fence is allowed, so this works before any part
                              // was handed over.
                              glDeleteSync(handover.lastPart);
                              handover = {};
                          }};

/// Counts what a draw has gathered. Once a part is full, it is handed over, after the part before it has been drawn:
/// at most two are held at once.
void Gathered(size_t indices) {
    static const bool inMainMemory = Device::DrawsInMainMemory();
    // Draws of 50000 and 20000 indices make 70000 and trigger a handover. The count then restarts
    // at 0, without the surplus.
    if (!inMainMemory || (handover.gathered += indices) < IndicesPerPart) return;
    handover.gathered = 0;
    if (handover.lastPart) {
        glClientWaitSync(handover.lastPart, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(handover.lastPart);
    }
    // The fence marks the end of the part just gathered, and the next handover waits for it.
    handover.lastPart = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without the flush, the commands could sit in the queue instead of starting to draw.
    glFlush();
}

size_t BytesOf(const Attribute& attribute) {
    return attribute.components * (attribute.type == AttributeType::Float ? sizeof(float) : 1);
}

GLuint MakeBuffer(std::initializer_list<Attribute> attributes, GLuint location, GLuint divisor) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    size_t stride = 0;
    // Every pointer needs the full stride, so it is summed first. Three floats and four bytes give
    // a stride of 16, with offsets 0 and 12.
    for (const Attribute& attribute : attributes) stride += BytesOf(attribute);
    size_t offset = 0;
    for (const Attribute& attribute : attributes) {
        const bool bytes = attribute.type == AttributeType::Byte;
        glEnableVertexAttribArray(location);
        // This records the buffer bound now in the vertex array bound now, so both must be bound
        // before it.
        glVertexAttribPointer(location, attribute.components, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, bytes,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
        // A divisor of 0 advances the attribute with each vertex, 1 with each instance.
        glVertexAttribDivisor(location++, divisor);
        offset += BytesOf(attribute);
    }
    return buffer;
}

}  // namespace

Geometry::Geometry(std::initializer_list<Attribute> vertex, std::initializer_list<Attribute> instance) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    vertexBuffer = MakeBuffer(vertex, 0, 0);
    instanceBuffer = MakeBuffer(instance, static_cast<GLuint>(vertex.size()), 1);
}

Geometry::~Geometry() {
    const GLuint buffers[] = {vertexBuffer, instanceBuffer, indexBuffer};
    // OpenGL skips names that are 0, such as `indexBuffer` when no indices were set.
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void Geometry::SetIndices(std::span<const uint32_t> indices) {
    if (!indexBuffer) glGenBuffers(1, &indexBuffer);
    // The index binding belongs to the vertex array. Without binding this one first, the indices
    // would be attached to whichever was bound last.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
}

void Geometry::Draw(size_t first, size_t count, Primitive primitive) const {
    const GLenum mode = primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES;
    glBindVertexArray(vertexArray);
    if (indexBuffer) {
        // With an index buffer bound, the pointer is an offset in bytes: index 6 starts at byte
        // 24.
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    } else {
        glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
    }
    Gathered(count);
}

void Geometry::DrawInstanced(size_t first, size_t count, size_t instanceCount) const {
    glBindVertexArray(vertexArray);
    // This always reads indices, so `SetIndices` must come first.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(uint32_t)),
                            static_cast<GLsizei>(instanceCount));
    // Each instance repeats the indices: 36 of them for 100 instances count as 3600.
    Gathered(count * instanceCount);
}

void Geometry::Fill(unsigned buffer, std::span<const std::byte> bytes) {
    // This binding is not part of the vertex array, so none needs to be bound to refill a buffer.
    // The contents are replaced whole and may change in size.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
}

}  // namespace Brennik::Engine
