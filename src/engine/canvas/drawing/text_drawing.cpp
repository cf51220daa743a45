#include "engine/canvas/drawing/text_drawing.h"

#include "engine/canvas/drawing/painter.h"
#include "engine/canvas/drawing/sprite_drawing.h"
#include "engine/canvas/sprite.h"
#include "engine/text/text_layout.h"

namespace Brennik::Engine {
namespace {

// All in ems.
constexpr float WidestOutline = 0.16f;
constexpr float BoldGrowth = 0.016f;
constexpr float ItalicSlant = 0.18f;
constexpr float SymbolSize = 1.12f;
constexpr float MiddleOfCapitals = 0.36f;
constexpr Vec2 CaretHalfSize{0.035f, 0.5f};

/// One glyph with its pen on the baseline.
struct Letter {
    const ShapedText::Glyph& glyph;
    const RichCharacter& character;
    Vec2 pen;
    float size;
};

void ForEachLetter(const ShapedText& text, const TextLayout& layout, const TextLook& look, const auto& visit) {
    for (const TextLayout::Line& line : layout.Lines()) {
        const Vec2 start(look.area.min.x + (look.area.Size().x - line.width) * look.alignment,
                         look.area.max.y - line.baseline);
        for (const TextLayout::PlacedGlyph& placed : line.glyphs) {
            const ShapedText::Glyph& glyph = text.Glyphs()[placed.glyph];
            if (int(glyph.character) >= look.visibleCharacters) continue;
            const Vec2 pen = start + Vec2(placed.x, 0) + glyph.offset * placed.size;
            visit(Letter{glyph, text.Characters()[glyph.character], pen, placed.size});
        }
    }
}

/// Draws the glyph `growth` ems fatter than it is and `drop` ems lower.
void DrawGlyph(Painter& painter, const Letter& letter, Color color, float growth, float drop) {
    if (!letter.glyph.font) return;
    const GlyphCell& cell = painter.Glyphs().Cell(*letter.glyph.font, letter.glyph.id);
    if (!cell.page) return;
    const CharacterStyle& style = letter.character.style;
    growth = std::min(growth + (style.bold ? BoldGrowth : 0), WidestOutline);

    // The rim of the field that this growth doesn't reach is left out, to spare pixels.
    const float pixelsPerEm = letter.size * painter.PixelsPerUnit();
    const float trim = std::max(GlyphAtlas::Reach - growth - 1 / pixelsPerEm, 0.0f);
    const Vec2 uvTrim = (cell.uvMax - cell.uvMin) / (cell.max - cell.min) * trim;
    const Rect ems{cell.min + trim, cell.max - trim};
    const float slant = style.italic ? ItalicSlant : 0;
    const Vec2 pen = letter.pen + Vec2(slant * ems.min.y, -drop) * letter.size;
    // In a tiny text the edge must still fade out within the field, or each glyph would stand in a grey box.
    const float level = 0.5f - growth / (2 * GlyphAtlas::Reach);
    const float sharpness = std::max(2 * GlyphAtlas::Reach * pixelsPerEm, 0.5f / level);
    painter.Quad({pen + ems.min * letter.size, pen + ems.max * letter.size}, {cell.uvMin + uvTrim, cell.uvMax - uvTrim},
                 color, {Brush::Kind::Glyph, cell.page}, {level, sharpness, slant * ems.Size().y * letter.size});
}

/// Only painted symbols take the text's colour: a coin is golden in any text.
void DrawSymbol(Painter& painter, const Letter& letter, Color textColor) {
    const Ref<Sprite> sprite = SymbolSheet::At(letter.character.sprite);
    if (!sprite) return;
    const Vec2 center = letter.pen + Vec2(letter.glyph.advance / 2, MiddleOfCapitals) * letter.size;
    const Vec2 half(SymbolSize * letter.size / 2);
    const bool tinted = letter.character.tinted && sprite->Entry().painted;
    DrawSprite(painter, *sprite, {center - half, center + half},
               tinted ? textColor : Color::White.WithAlpha(textColor.a));
}

void DrawCaret(Painter& painter, const ShapedText& text, const TextLayout& layout, const TextLook& look) {
    const float size = layout.FontSize();
    Vec2 center(look.area.min.x, look.area.Center().y);
    ForEachLetter(text, layout, look, [&](const Letter& letter) {
        if (int(letter.glyph.character) >= *look.caret) return;
        center = letter.pen + Vec2(letter.glyph.advance + CaretHalfSize.x, MiddleOfCapitals) * size;
    });
    painter.Quad({center - CaretHalfSize * size, center + CaretHalfSize * size}, {}, look.color, {});
}

}  // namespace

void DrawText(Painter& painter, const ShapedText& text, const TextLayout& layout, const TextLook& look) {
    // Layer by layer, so that no letter's outline bites into its neighbour.
    const Color outlineColor = look.outlineColor.WithAlpha(look.outlineColor.a * look.color.a);
    const auto drawOutlines = [&](float drop) {
        ForEachLetter(text, layout, look,
                      [&](const Letter& letter) { DrawGlyph(painter, letter, outlineColor, look.outline, drop); });
    };
    if (look.shadow != 0) drawOutlines(look.shadow);
    if (look.outline > 0) drawOutlines(0);

    ForEachLetter(text, layout, look, [&](const Letter& letter) {
        const std::optional<Color>& tagged = letter.character.style.color;
        const Color color = tagged ? tagged->WithAlpha(tagged->a * look.color.a) : look.color;
        letter.character.sprite >= 0 ? DrawSymbol(painter, letter, color) : DrawGlyph(painter, letter, color, 0, 0);
    });
    if (look.caret) DrawCaret(painter, text, layout, look);
}

}  // namespace Brennik::Engine
