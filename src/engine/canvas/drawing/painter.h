#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/text/glyph_atlas.h"

namespace Brennik::Engine {

class Geometry;
class Shader;

/// What a quad is filled with.
struct Brush {
    /// `Painted` is for sprites of that kind, and `Silhouette` takes only a picture's alpha.
    enum class Kind { Flat, Picture, Painted, Silhouette, Glyph, Count };

    Kind kind = Kind::Flat;
    const GpuTexture* texture = nullptr;
    bool enlarged = false;  // the painter finds that out; doing without mipmaps saves a software renderer a third

    bool operator==(const Brush&) const = default;
};

/// Gathers the interface's quads and draws them in few calls. It clips on the processor, so that turned and rounded
/// masks cost the graphics card nothing and never split a batch.
class Painter {
public:
    /// Narrows the painter's clip while it lives. Shapes are in the painter's current space.
    class Clip {
    public:
        explicit Clip(Painter& painter) : painter(painter), outerEdges(painter.edges.size()) {}
        Clip(const Clip&) = delete;
        ~Clip() { painter.edges.resize(outerEdges); }

        void ToRect(const Rect& rect, float radius = 0);
        /// Between two directions at most half a turn apart, in turns clockwise from the top.
        void ToWedge(Vec2 center, float from, float to);

    private:
        /// Keeps the side of the line through `point` that `inward` points to.
        void ToSide(Vec2 point, Vec2 inward);

        Painter& painter;
        size_t outerEdges;
    };

    /// While it lives, pictures are drawn as flat shapes of their colour.
    class Silhouette {
    public:
        explicit Silhouette(Painter& painter) : painter(painter) { painter.silhouettes = true; }
        Silhouette(const Silhouette&) = delete;
        ~Silhouette() { painter.silhouettes = false; }

    private:
        Painter& painter;
    };

    Painter();
    ~Painter();

    /// From the space that quads are given in to screen pixels.
    void SetTransform(const Mat3& value) { transform = value; }
    void SetOpacity(float value) { opacity = value; }
    float PixelsPerUnit() const;
    /// Whether some of the rectangle may lie on the screen and within the clip.
    bool Shows(const Rect& rect) const;
    /// The size of the rectangle on the screen.
    Vec2 PixelsOf(const Rect& rect) const;
    /// How many of the finest mipmap levels of a picture, that many texels wide and high, it can do without when it is
    /// drawn over so many pixels, with a texel of its own still for every pixel.
    static int LevelsToSpare(Vec2 texels, Vec2 pixels);
    GlyphAtlas& Glyphs() { return glyphs; }

    struct GlyphEdge {
        float level = 0;      // of the distance field
        float sharpness = 0;  // pixels to a unit of it
        float slant = 0;      // how far the top leans to the right of the bottom
    };
    /// `uv` gives the texture's points at the quad's lower left and upper right corners.
    void Quad(const Rect& rect, const Rect& uv, Color color, Brush brush) { Quad(rect, uv, color, brush, {0, 0, 0}); }
    void Quad(const Rect& rect, const Rect& uv, Color color, Brush brush, GlyphEdge edge);

    /// Draws all that was gathered onto the bound surface.
    void Flush(Vec2 surfaceSize);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec2 edge;
        glm::u8vec4 color;
    };
    struct Batch {
        Brush brush;
        Rect bounds;
        std::vector<Vertex> vertices;
    };
    /// The largest opaque rectangle, such as a panel's middle. The batches before it are drawn only around it.
    struct Cover {
        Rect pixels;
        size_t batch = 0;
    };

    void NoteCover(const Rect& bounds, size_t batch);
    void DrawAroundCover(size_t first, size_t count, glm::ivec2 surfaceSize) const;
    bool IsEnlarged(const Rect& rect, Vec2 texels) const;
    void ClipPolygon(Vec3 edge);
    Batch& BatchFor(Brush brush, const Rect& bounds);
    Shader& ShaderFor(Brush::Kind kind);

    Mat3 transform{1};
    float opacity = 1;
    bool silhouettes = false;
    std::vector<Vec3> edges;  // a point (x, y, 1) is inside when its dot product with each is positive

    std::vector<Vertex> polygon;
    std::vector<Vertex> scratch;
    std::vector<Batch> batches;  // kept between frames for their memory
    size_t batchCount = 0;
    Cover cover;

    GlyphAtlas glyphs;
    std::unique_ptr<Geometry> geometry;
    std::array<std::unique_ptr<Shader>, size_t(Brush::Kind::Count)> shaders;
};

}  // namespace Brennik::Engine
