/*
 * Draws a picture, or a plain rectangle, in stages. The shadow and then the picture each pass
 * through DrawFilled, which fits the picture to the box, clips it and cuts it down to the fill
 * amount, before DrawWhole picks the kind of paint. Changing the sprite or texture invalidates,
 * because the native size feeds the preferred size.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/drawing/painter.h"
#include "engine/canvas/drawing/sprite_drawing.h"
#include "engine/render/gpu/render_texture.h"

namespace Brennik::Engine {
namespace {

/// The first `amount` of a rectangle, but no shorter than `least`.
Rect FilledPart(Rect rect, ImageFill fill, float amount, Vec2 least) {
    const int axis = fill == ImageFill::Left || fill == ImageFill::Right ? 0 : 1;
    // `least` is capped at the rectangle's own length, so the result never outgrows it.
    const float length = Lerp(std::min(least[axis], rect.Size()[axis]), rect.Size()[axis], amount);
    if (fill == ImageFill::Left || fill == ImageFill::Bottom) {
        rect.max[axis] = rect.min[axis] + length;
    } else {
        rect.min[axis] = rect.max[axis] - length;
    }
    return rect;
}

}  // namespace

REGISTER(Image)

void Image::SetSprite(Ref<Sprite> value) {
    if (value == sprite) return;
    sprite = value;
    Invalidate();
}

void Image::SetTexture(std::shared_ptr<RenderTexture> value) {
    texture = std::move(value);
    Invalidate();
}

Vec2 Image::NativeSize() const { return texture ? Vec2(texture->Size()) : sprite ? sprite->Size() : Vec2(0); }

float Image::PreferredHeight(float width) {
    const Vec2 native = NativeSize();
    // A plain picture keeps its proportions: one of 200 by 100 asks for a height of 150 at width
    // 300.
    return IsSliced() || native.x <= 0 ? native.y : width * native.y / native.x;
}

bool Image::FillsBox() const {
    if (texture || amount < 1) return false;
    return !sprite || sprite->Entry().flatCenter.a >= 1;
}

void Image::Draw(Painter& painter, const Rect& rect) {
    if (amount <= 0) return;
    if (shadow) {
        // Lives only in this block, so the picture below is drawn without it.
        const Painter::Silhouette silhouette(painter);
        DrawFilled(painter, {rect.min + shadowOffset, rect.max + shadowOffset},
                   shadowColor.WithAlpha(shadowColor.a * color.a));
    }
    DrawFilled(painter, rect, color);
}

Rect Image::PictureRect(const Rect& rect) const {
    const Vec2 native = NativeSize();
    if (native.x <= 0 || IsSliced() || scaling == ImageScaling::Stretch || scaling == ImageScaling::Tile) return rect;
    const Vec2 factors = rect.Size() / native;
    // A 200 by 100 picture in a 100 by 100 box has factors 0.5 and 1. Fit takes 0.5 and draws 100
    // by 50; Crop takes 1 and overhangs, which DrawFilled clips off.
    const float factor = scaling == ImageScaling::Fit ? std::min(factors.x, factors.y) : std::max(factors.x, factors.y);
    return {rect.Center() - native * factor / 2.0f, rect.Center() + native * factor / 2.0f};
}

void Image::DrawFilled(Painter& painter, const Rect& rect, Color tint) const {
    const Rect picture = PictureRect(rect);
    Painter::Clip clip(painter);
    if (radius > 0 || scaling == ImageScaling::Crop) clip.ToRect(rect, radius);

    if (amount >= 1) {
        DrawWhole(painter, picture, tint);
    } else if (fill == ImageFill::Clockwise || fill == ImageFill::Counterclockwise) {
        // A clip must be convex, so each half of the turn is drawn by itself.
        const float sense = fill == ImageFill::Clockwise ? 1.0f : -1.0f;
        // An amount of 0.75 takes two wedges, 0 to 0.5 and 0.5 to 0.75. Counterclockwise negates
        // both ends, so min and max put them back in rising order.
        for (float from = 0; from < amount; from += 0.5f) {
            const float to = std::min(amount, from + 0.5f);
            Painter::Clip wedge(painter);
            wedge.ToWedge(picture.Center(), std::min(from * sense, to * sense), std::max(from * sense, to * sense));
            DrawWhole(painter, picture, tint);
        }
    } else if (IsSliced()) {
        // A sliced sprite is redrawn shorter instead of cut, so both ends show. A bar of 200 by 20
        // has a least length of 10 and is 105 long at amount 0.5.
        const Vec2 ends(std::min(rect.Size().x, rect.Size().y) / 2);
        DrawWhole(painter, FilledPart(picture, fill, amount, ends), tint);
    } else {
        // Here the picture keeps its full size and only the clip shrinks.
        clip.ToRect(FilledPart(picture, fill, amount, Vec2(0)));
        DrawWhole(painter, picture, tint);
    }
}

void Image::DrawWhole(Painter& painter, const Rect& rect, Color tint) const {
    if (texture) {
        painter.Quad(rect, {Vec2(0), Vec2(1)}, tint, {Brush::Kind::Picture, &texture->Gpu()});
    } else if (!sprite) {
        painter.Quad(rect, {}, tint, {});
    } else if (scaling == ImageScaling::Tile) {
        DrawTiled(painter, *sprite, rect, tint, detail);
    } else {
        DrawSprite(painter, *sprite, rect, tint, detail);
    }
}

}  // namespace Brennik::Engine
