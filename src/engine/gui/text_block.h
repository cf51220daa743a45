#pragma once

#include <limits>

#include "engine/text/rich_text.h"

namespace Brennik::Engine::Gui {

/// A rich text set in lines, in the developer GUI's font.
class TextBlock {
public:
    TextBlock(std::string_view text, float fontSize, float maxWidth = std::numeric_limits<float>::max());

    Vec2 Size() const { return size; }
    /// Into the current window. `align` places each line in the rectangle, and the block, from 0 to 1.
    void Draw(Rect rect, Vec2 align, float alpha) const;
    /// Without its tags.
    std::string PlainText() const;

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        Vec2 size;
    };

    float SizeOf(const RichCharacter& character) const;
    float Advance(const RichCharacter& character) const;
    Line BreakLine(size_t begin, float maxWidth) const;

    std::vector<RichCharacter> characters;
    float fontSize;
    std::vector<Line> lines;
    Vec2 size;
};

}  // namespace Brennik::Engine::Gui
