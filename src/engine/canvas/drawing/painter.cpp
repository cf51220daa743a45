/*
 * Turns quads into clipped triangles in screen pixels, gathers them in batches by brush, and draws
 * them all in Flush. Quad applies the transform, opacity and clip that are current when it is
 * called, so these have to be set beforehand. BatchFor may put a quad into an earlier batch where
 * that can't change what overlaps what. The largest opaque flat rectangle is remembered as the
 * cover, and Flush leaves out what earlier batches would draw beneath it.
 */
#include "engine/canvas/drawing/painter.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/canvas/drawing/atlas_index.h"
#include "engine/device/window.h"
#include "engine/render/gpu/draw_state.h"
#include "engine/render/gpu/geometry.h"
#include "engine/render/gpu/gpu_texture.h"
#include "engine/render/gpu/shader.h"

namespace Brennik::Engine {
namespace {

/// How many batches back a quad looks for one that it can join.
constexpr size_t BatchSearchDepth = 12;
constexpr int StepsPerCorner = 8;
constexpr float SmallestCover = 100'000;           // in pixels; less isn't worth the further draws
// log2(1.41) is just under 0.5, so with a bias of -0.5 the level stays at or below 0 and the
// finest one is read anyway.
constexpr float MostTexelsWithoutMipmaps = 1.41f;  // to a pixel; it follows from the shader's `SharperMipmap`
constexpr int MostLevelsSpared = 3;

constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uvIn;
layout(location = 2) in vec2 edgeIn;
layout(location = 3) in vec4 colorIn;
uniform vec2 surfaceSize;
out vec2 uv;
flat out vec2 edge;
flat out vec4 color;
flat out vec3 shade;
void main() {
    uv = uvIn;
    edge = edgeIn;
    color = vec4(colorIn.rgb * colorIn.a, colorIn.a);
    // Darker and more saturated, like the far side of a sweet.
    shade = pow(colorIn.rgb, vec3(1.6)) * vec3(0.88, 0.82, 0.84) * colorIn.a;
    gl_Position = vec4(position / surfaceSize * 2.0 - 1.0, 0.0, 1.0);
})";

// The numbers of KIND follow the order of Brush::Kind, from Flat as 0 to Glyph as the last branch,
// so both have to change together. Results are premultiplied. For a glyph, edge.x is the distance
// at half coverage: a sample of 0.52 with level 0.5 and sharpness 20 gives 0.02 * 20 + 0.5 = 0.9.
constexpr const char* FragmentSource = R"(
uniform sampler2D picture;
uniform vec3 ink;
in vec2 uv;
flat in vec2 edge;
flat in vec4 color;
flat in vec3 shade;
out vec4 result;
const float SharperMipmap = -0.5;
void main() {
#if KIND == 0
    result = color;
#elif KIND == 1
    result = texture(picture, uv, SharperMipmap) * color;
#elif KIND == 2
    vec4 shares = texture(picture, uv, SharperMipmap);
    float inked = max(shares.a - shares.r - shares.g - shares.b, 0.0);
    result = vec4(shares.r * color.rgb + shares.b * shade + (shares.g + inked * ink) * color.a, shares.a * color.a);
#elif KIND == 3
    result = texture(picture, uv).a * color;
#else
    result = clamp((texture(picture, uv).r - edge.x) * edge.y + 0.5, 0.0, 1.0) * color;
#endif
})";

// Strict comparisons, so rectangles that merely share an edge don't overlap and can still be
// batched past each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

// Clockwise from the top with y upwards: 0 gives (0, 1) and 0.25 gives (1, 0).
Vec2 Direction(float turns) { return {std::sin(turns * 2 * Pi), std::cos(turns * 2 * Pi)}; }

}  // namespace

void Painter::Clip::ToRect(const Rect& rect, float radius) {
    // A larger radius would push the corner centres past each other.
    radius = std::min({radius, rect.Size().x / 2, rect.Size().y / 2});
    const int sides = radius > 0 ? 4 * StepsPerCorner : 4;
    for (int side = 0; side < sides; ++side) {
        const Vec2 outward = Direction(float(side) / float(sides));
        // Picks the centre of the corner that this side faces. With a radius, 32 tangents surround
        // the rounded shape; without one, the four directions give the plain sides.
        const Vec2 corner = glm::mix(rect.min + radius, rect.max - radius, glm::greaterThan(outward, Vec2(0)));
        ToSide(corner + outward * radius, -outward);
    }
}

void Painter::Clip::ToWedge(Vec2 center, float from, float to) {
    // Each normal is a quarter turn from its ray, towards the inside. From 0 to 0.25 they are (1,
    // 0) and (0, 1), which keeps the upper right quarter. Two half planes can't form a wedge wider
    // than half a turn.
    ToSide(center, Direction(from + 0.25f));
    ToSide(center, Direction(to - 0.25f));
}

void Painter::Clip::ToSide(Vec2 point, Vec2 inward) {
    // A line goes to screen space by the inverse of the matrix that takes points there. Kept in
    // pixels, it still holds after SetTransform changes, but the current transform must be
    // invertible.
    painter.edges.push_back(Vec3(inward, -glm::dot(inward, point)) * glm::inverse(painter.transform));
}

Painter::Painter()
    : geometry(std::make_unique<Geometry>(std::initializer_list<Attribute>{{2}, {2}, {2}, {4, AttributeType::Byte}})) {}

Painter::~Painter() = default;

float Painter::PixelsPerUnit() const { return std::sqrt(std::abs(glm::determinant(glm::mat2(transform)))); }

bool Painter::Shows(const Rect& rect) const {
    const auto reaches = [&](Vec3 edge) {
        const Vec3 local = edge * transform;
        // Tests the corner that lies furthest inward. If even that one is outside an edge, the
        // whole rectangle is; passing every edge doesn't prove that something shows.
        return glm::dot(local, Vec3(glm::mix(rect.min, rect.max, glm::greaterThan(Vec2(local), Vec2(0))), 1)) > 0;
    };
    const Vec3 screen[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, Screen::Width()}, {0, -1, Screen::Height()}};
    return std::ranges::all_of(screen, reaches) && std::ranges::all_of(edges, reaches);
}

Vec2 Painter::PixelsOf(const Rect& rect) const {
    return glm::abs(rect.Size() * Vec2(glm::length(transform[0]), glm::length(transform[1])));
}

int Painter::LevelsToSpare(Vec2 texels, Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return 0;
    // The axis with fewer texels to a pixel decides. The shader's sharpening would read a little of a level finer
    // than that, which a picture held in the game's own memory does without.
    const Vec2 texelsPerPixel = glm::abs(texels) / pixels;
    const float least = std::min(texelsPerPixel.x, texelsPerPixel.y);
    // 1024 texels over 200 pixels are 5.12 to a pixel, which spares 2 levels and leaves 256
    // texels. Below 2 nothing is spared, which also keeps zero away from the logarithm.
    return least < 2 ? 0 : std::min(int(std::floor(std::log2(least))), MostLevelsSpared);
}

bool Painter::IsEnlarged(const Rect& rect, Vec2 texels) const {
    return glm::all(glm::lessThanEqual(glm::abs(texels), PixelsOf(rect) * MostTexelsWithoutMipmaps));
}

void Painter::Quad(const Rect& rect, const Rect& uv, Color color, Brush brush, GlyphEdge edge) {
    // Adding 0.5 makes the cut to whole bytes round to the nearest.
    const glm::u8vec4 bytes = glm::clamp(color.WithAlpha(color.a * opacity).Rgba(), 0.0f, 1.0f) * 255.0f + 0.5f;
    if (bytes.a == 0 || rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
    if (silhouettes && brush.texture) brush.kind = Brush::Kind::Silhouette;
    if (brush.texture && brush.kind != Brush::Kind::Glyph) {
        // Has to be settled before BatchFor, which compares whole brushes: enlarged and shrunken
        // uses of a texture need different mipmap settings and so different batches.
        brush.enlarged = IsEnlarged(rect, uv.Size() * Vec2(brush.texture->Size()));
    }

    polygon.clear();
    for (const glm::bvec2& corner : {glm::bvec2(0, 0), glm::bvec2(1, 0), glm::bvec2(1, 1), glm::bvec2(0, 1)}) {
        const Vec2 point = glm::mix(rect.min, rect.max, corner) + Vec2(corner.y ? edge.slant : 0, 0);
        polygon.push_back(
            {Vec2(transform * Vec3(point, 1)), glm::mix(uv.min, uv.max, corner), {edge.level, edge.sharpness}, bytes});
    }
    for (const Vec3& clipEdge : edges) ClipPolygon(clipEdge);
    if (polygon.size() < 3) return;

    // Taken after clipping, so that parts cut away don't count as overlapping other batches.
    Rect bounds{polygon[0].position, polygon[0].position};
    for (const Vertex& vertex : polygon) {
        bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
    }
    Batch& batch = BatchFor(brush, bounds);
    // A quad cut by straight lines stays convex, so a fan from its first vertex fills it; five
    // vertices give three triangles.
    for (size_t i = 2; i < polygon.size(); ++i)
        batch.vertices.insert(batch.vertices.end(), {polygon[0], polygon[i - 1], polygon[i]});
    if (brush.kind == Brush::Kind::Flat && bytes.a == 255) NoteCover(bounds, size_t(&batch - batches.data()));
}

void Painter::NoteCover(const Rect& bounds, size_t batch) {
    // Rounds inwards to pixels that are covered entirely: 10.4 to 300.7 becomes 11 to 300.
    const Rect pixels{glm::ceil(glm::max(bounds.min, 0.0f)), glm::floor(glm::min(bounds.max, Screen::Size()))};
    // Nothing lies before batch 0, so a cover there would spare no drawing.
    if (batch == 0 || pixels.Size().x <= 0 || AreaOf(pixels) < std::max(AreaOf(cover.pixels), SmallestCover)) return;
    // A turned or clipped quad doesn't fill its bounds.
    for (const glm::bvec2& corner : {glm::bvec2(0, 0), glm::bvec2(1, 0), glm::bvec2(1, 1), glm::bvec2(0, 1)}) {
        const Vec2 point = glm::mix(bounds.min, bounds.max, corner);
        const auto isThere = [&](const Vertex& vertex) { return glm::distance(vertex.position, point) < 0.1f; };
        if (std::ranges::none_of(polygon, isThere)) return;
    }
    cover = {pixels, batch};
}

void Painter::DrawAroundCover(size_t first, size_t count, glm::ivec2 surfaceSize) const {
    const glm::ivec2 low = cover.pixels.min;
    const glm::ivec2 high = cover.pixels.max;
    const glm::ivec2 beyond = surfaceSize - high;
    // Each strip is x, y, width and height: full-width ones below and above the cover, then the
    // two beside it. They don't overlap, so translucent quads aren't blended twice.
    const glm::ivec4 strips[] = {{0, 0, surfaceSize.x, low.y},
                                 {0, high.y, surfaceSize.x, beyond.y},
                                 {0, low.y, low.x, high.y - low.y},
                                 {high.x, low.y, beyond.x, high.y - low.y}};
    for (const glm::ivec4& strip : strips) {
        DrawState{.clip = strip}.Apply();
        geometry->Draw(first, count);
    }
    // Lifts the last strip's clip, which would otherwise cut the batches that follow.
    DrawState{}.Apply();
}

// One step of Sutherland and Hodgman, "Reentrant Polygon Clipping" (1974).
void Painter::ClipPolygon(Vec3 edge) {
    const auto depthOf = [&](const Vertex& vertex) { return glm::dot(edge, Vec3(vertex.position, 1)); };
    // The usual case of a quad wholly inside is left untouched.
    if (std::ranges::all_of(polygon, [&](const Vertex& vertex) { return depthOf(vertex) >= 0; })) return;

    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        if (depthOf(from) >= 0) scratch.push_back(from);
        if ((depthOf(from) >= 0) == (depthOf(to) >= 0)) continue;
        // The signs differ here, so the divisor can't be zero. Depths of 3 and -1 give 0.75, the
        // crossing three quarters of the way along.
        const float t = depthOf(from) / (depthOf(from) - depthOf(to));
        // Edge and colour are the same at all vertices of a quad, so they are copied, not
        // interpolated.
        scratch.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), from.edge, from.color});
    }
    polygon.swap(scratch);
}

Painter::Batch& Painter::BatchFor(Brush brush, const Rect& bounds) {
    // A quad may slip behind later batches as long as it doesn't touch them.
    for (size_t back = 1; back <= std::min(batchCount, BatchSearchDepth); ++back) {
        Batch& batch = batches[batchCount - back];
        // Compared before the overlap test, since a quad may touch the batch it joins: it is added
        // at the end and drawn over the rest.
        if (batch.brush == brush) {
            batch.bounds = {glm::min(batch.bounds.min, bounds.min), glm::max(batch.bounds.max, bounds.max)};
            return batch;
        }
        // Going further back would put the quad beneath something it touches.
        if (Overlap(batch.bounds, bounds)) break;
    }
    if (batchCount == batches.size()) batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.brush = brush;
    batch.bounds = bounds;
    // Empties a batch from an earlier frame but keeps its memory.
    batch.vertices.clear();
    return batch;
}

void Painter::Flush(Vec2 surfaceSize) {
    // The count goes back to zero even if nothing is drawn, while the batches themselves stay
    // readable through the span.
    const std::span<const Batch> gathered(batches.data(), std::exchange(batchCount, 0));
    scratch.clear();
    for (const Batch& batch : gathered) scratch.insert(scratch.end(), batch.vertices.begin(), batch.vertices.end());
    if (scratch.empty()) return;
    geometry->SetVertices(scratch);
    DrawState{}.Apply();

    size_t first = 0;
    for (const Batch& batch : gathered) {
        Shader& shader = ShaderFor(batch.brush.kind);
        shader.Use();
        shader.Set("surfaceSize", surfaceSize);
        shader.Set("ink", Vec3(InkColor[0], InkColor[1], InkColor[2]));
        if (batch.brush.texture) {
            batch.brush.texture->SkipMipmaps(batch.brush.enlarged);
            shader.Set("picture", *batch.brush.texture);
        }
        // Without a cover its index is 0, and no batch comes before that. A quad added after the
        // cover can be in an earlier batch only if it doesn't touch the cover's batch, so leaving
        // out the covered area doesn't lose it.
        if (&batch < &gathered[cover.batch] && Overlap(batch.bounds, cover.pixels)) {
            DrawAroundCover(first, batch.vertices.size(), surfaceSize);
        } else {
            geometry->Draw(first, batch.vertices.size());
        }
        // All batches share one vertex buffer, in the order they were copied, so this has to
        // advance however the batch was drawn.
        first += batch.vertices.size();
    }
    cover = {};
}

Shader& Painter::ShaderFor(Brush::Kind kind) {
    std::unique_ptr<Shader>& shader = shaders[size_t(kind)];
    // Each kind is compiled when a batch first needs it and then kept as long as the painter.
    if (!shader)
        shader = std::make_unique<Shader>(VertexSource, FragmentSource, fmt::format("#define KIND {}", int(kind)));
    return *shader;
}

}  // namespace Brennik::Engine
