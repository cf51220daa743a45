#pragma once

#include <optional>

#include "engine/core/color.h"

namespace Brennik::Engine {

class Painter;
class ShapedText;
class TextLayout;

/// Where and how a laid-out text is drawn.
struct TextLook {
    Rect area;
    float alignment;  // of the shorter lines, from 0 (left) to 1 (right)
    Color color;
    Color outlineColor;
    float outline;  // in ems
    float shadow;   // in ems
    int visibleCharacters;
    std::optional<int> caret;
};

void DrawText(Painter& painter, const ShapedText& text, const TextLayout& layout, const TextLook& look);

}  // namespace Brennik::Engine
