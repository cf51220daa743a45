#pragma once

#include "engine/core/color.h"

namespace Brennik::Engine {

class Painter;
class Sprite;

/// Stretches a sprite over a rectangle. Its borders keep their size, times `borderScale`, as long as they fit.
void DrawSprite(Painter& painter, const Sprite& sprite, const Rect& rect, Color color, float borderScale = 1);
/// Repeats a sprite over a rectangle, from the bottom left.
void DrawTiled(Painter& painter, const Sprite& sprite, const Rect& rect, Color color, float tileScale);

}  // namespace Brennik::Engine
