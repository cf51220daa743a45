#pragma once

#include <memory>

#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"

namespace Brennik::Engine {

class RenderTexture;

/// How a picture meets a box of another shape. A sliced sprite always stretches between its borders.
ENUMERATION(ImageScaling, Fit, Stretch, Crop, Tile)

/// Where a partly filled image grows from. The two round ones start at the top.
ENUMERATION(ImageFill, Left, Right, Bottom, Top, Clockwise, Counterclockwise)

/// Shows a sprite or a render texture in its colour, or with neither a plain rectangle.
class Image : public Graphic {
public:
    Ref<Sprite> GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value);
    /// Shown instead of the sprite.
    void SetTexture(std::shared_ptr<RenderTexture> value);
    /// Gives the box the size of the picture.
    void SetNativeSize() { GetBox().SetSize(NativeSize()); }
    Vec2 NativeSize() const;
    void SetScaling(ImageScaling value) { scaling = value; }

    /// How much of it shows, from 0 to 1. A sliced sprite keeps its ends, so a bar stays round.
    float FillAmount() const { return amount; }
    void SetFillAmount(float value) { amount = Clamp01(value); }
    void SetFill(ImageFill value) { fill = value; }

    bool HasShadow() const { return shadow; }
    void SetShadow(bool value) { shadow = value; }

    void Draw(Painter& painter, const Rect& rect) override;
    bool FillsBox() const override;
    SizeRank GetSizeRank() const override { return SizeRank::Picture; }
    float PreferredWidth() override { return NativeSize().x; }
    float PreferredHeight(float width) override;

private:
    bool IsSliced() const { return !texture && sprite && sprite->IsSliced(); }
    Rect PictureRect(const Rect& rect) const;
    void DrawFilled(Painter& painter, const Rect& rect, Color tint) const;
    void DrawWhole(Painter& painter, const Rect& rect, Color tint) const;

    Ref<Sprite> sprite;
    ImageScaling scaling = ImageScaling::Fit;
    float detail = 1;  // scales a sliced sprite's borders, or the tiles
    float radius = 0;  // rounds its corners off
    ImageFill fill = ImageFill::Left;
    float amount = 1;
    bool shadow = false;
    Vec2 shadowOffset{0, -12};
    Color shadowColor{InkColor[0], InkColor[1], InkColor[2], 0.35f};

    std::shared_ptr<RenderTexture> texture;

    REFLECT(Image, Graphic, sprite, scaling, detail, radius, fill, amount, shadow, shadowOffset, shadowColor)
};

}  // namespace Brennik::Engine
