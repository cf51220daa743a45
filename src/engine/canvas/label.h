#pragma once

#include <optional>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/text/text_layout.h"

namespace Brennik::Engine {

/// Shows a text, with tags and inline sprites. It shrinks to fit its box, and can be measured at any time.
class Label : public Graphic {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value);
    /// Off for what a player has typed.
    void SetReadsTags(bool value);
    float FontSize() const { return size; }
    void SetFontSize(float value);
    Align GetAlign() const { return align; }
    void SetAlign(Align value) { align = value; }
    void SetOutlineColor(Color value) { outlineColor = value; }

    /// Shows only that many characters, each in its final place; none shows all.
    void SetVisibleCharacters(std::optional<int> count) { visibleCharacters = count; }
    /// Draws a text cursor before that character.
    void SetCaret(std::optional<int> character) { caret = character; }

    /// A tag is no character, and an inline sprite is one.
    int CharacterCount() { return int(Shaped().Characters().size()); }
    int WordCount() { return Shaped().WordCount(); }
    /// At its full size, on lines as long as they like.
    Vec2 PreferredSize();
    /// As it stands in its box: `Lines()[0].width`, `Size()`, `FontSize()`.
    const TextLayout& Measure();
    /// The part of its box that the text takes, around the pivot.
    Rect TextRect();
    bool Overflows() { return !Measure().Fits(GetBox().Size()); }
    /// What can be read of it, without tags.
    std::string VisibleText();

    void Draw(Painter& painter, const Rect& rect) override;
    SizeRank GetSizeRank() const override { return SizeRank::Text; }
    float PreferredWidth() override { return PreferredSize().x; }
    float PreferredHeight(float width) override;

private:
    const ShapedText& Shaped();
    TextFormat Format(float width) const;
    /// Forgets what follows from the text and its size.
    void Remeasure();

    std::string text;
    float size = 48;
    std::optional<float> minSize;  // half its size unless given
    Align align = Align::Center;
    bool wrap = false;
    bool upper = false;
    bool tags = true;
    float lineSpacing = 1.15f;  // in ems, like the next three
    float letterSpacing = 0;
    float outline = 0;  // at most 0.16
    float shadow = 0;   // how far below the letters it lies
    Color outlineColor = Color::Black;

    std::optional<int> visibleCharacters;
    std::optional<int> caret;
    std::optional<ShapedText> shaped;
    std::optional<Vec2> preferredSize;
    std::optional<Vec2> wrappedSize;  // the width that it was last asked about, and the height that this gives
    std::optional<Vec2> layoutRoom;
    TextLayout layout;

    REFLECT(Label, Graphic, text, size, minSize, align, wrap, upper, tags, lineSpacing, letterSpacing, outline, shadow,
            outlineColor)
};

}  // namespace Brennik::Engine
