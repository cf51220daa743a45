#include "engine/canvas/drawing/sprite_drawing.h"

#include "engine/canvas/drawing/painter.h"
#include "engine/canvas/sprite.h"

namespace Brennik::Engine {
namespace {

constexpr float SmallestTile = 8;

/// For a sprite drawn in one piece over so many pixels, or for parts drawn at other scales with none.
Brush BrushOf(const Sprite& sprite, Vec2 pixels = Vec2(0)) {
    return {sprite.Entry().painted ? Brush::Kind::Painted : Brush::Kind::Picture, &sprite.Page(pixels)};
}

Rect UvOf(const AtlasEntry& entry) {
    return {{entry.uvTopLeft.x, entry.uvBottomRight.y}, {entry.uvBottomRight.x, entry.uvTopLeft.y}};
}

/// Whether the sprite's middle is just the image's colour. A flat quad there spares a large panel most of its cost.
bool HasPlainCenter(const AtlasEntry& entry) {
    return entry.flatCenter == (entry.painted ? Vec4(1, 0, 0, 1) : Vec4(1));
}

}  // namespace

void DrawSprite(Painter& painter, const Sprite& sprite, const Rect& rect, Color color, float borderScale) {
    if (!painter.Shows(rect)) return;  // a long list loads its pictures as they scroll in
    const AtlasEntry& entry = sprite.Entry();
    const Rect uv = UvOf(entry);
    if (!sprite.IsSliced()) return painter.Quad(rect, uv, color, BrushOf(sprite, painter.PixelsOf(rect)));

    // All borders shrink alike, so that corners stay round.
    const Vec2 low(entry.borders.x, entry.borders.w);
    const Vec2 high(entry.borders.z, entry.borders.y);
    const Vec2 room = rect.Size() / glm::max(low + high, 0.001f);
    const float scale = std::min({borderScale, room.x, room.y});
    const Vec2 lines[] = {rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
    const Vec2 uvLines[] = {uv.min, uv.min + uv.Size() * low / entry.size, uv.max - uv.Size() * high / entry.size,
                            uv.max};

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool isCenter = x == 1 && y == 1;
            if (isCenter && entry.flatCenter.a == 0) continue;
            painter.Quad({{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}},
                         {{uvLines[x].x, uvLines[y].y}, {uvLines[x + 1].x, uvLines[y + 1].y}}, color,
                         isCenter && HasPlainCenter(entry) ? Brush{} : BrushOf(sprite));
        }
    }
}

void DrawTiled(Painter& painter, const Sprite& sprite, const Rect& rect, Color color, float tileScale) {
    const Vec2 tile = glm::max(sprite.Size() * tileScale, SmallestTile);
    const glm::ivec2 count = glm::ceil(rect.Size() / tile);
    Painter::Clip clip(painter);
    clip.ToRect(rect);
    for (int y = 0; y < count.y; ++y) {
        for (int x = 0; x < count.x; ++x) {
            painter.Quad({rect.min + tile * Vec2(x, y), rect.min + tile * Vec2(x + 1, y + 1)}, UvOf(sprite.Entry()),
                         color, BrushOf(sprite));
        }
    }
}

}  // namespace Brennik::Engine
