/*
 * Measures and draws a text through caches that are filled on demand. The shaped text feeds the
 * unlimited size, the wrapped size and the layout in the box; Remeasure drops them all when the
 * text, tags or font size change.
 */
#include "engine/canvas/label.h"

#include "engine/canvas/drawing/text_drawing.h"
#include "engine/core/unicode.h"

namespace Brennik::Engine {

REGISTER(Label)

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Remeasure();
}

void Label::SetReadsTags(bool value) {
    tags = value;
    Remeasure();
}

void Label::SetFontSize(float value) {
    size = value;
    Remeasure();
}

Vec2 Label::PreferredSize() {
    if (!preferredSize) preferredSize = TextLayout(Shaped(), Format(TextFormat::Unlimited)).Size();
    return *preferredSize;
}

float Label::PreferredHeight(float width) {
    // A width that holds the longest line needs no wrapping. Otherwise only the last width asked
    // about is remembered.
    if (!wrap || width >= PreferredSize().x) return PreferredSize().y;
    if (!wrappedSize || wrappedSize->x != width) wrappedSize = {width, TextLayout(Shaped(), Format(width)).Size().y};
    return wrappedSize->y;
}

const TextLayout& Label::Measure() {
    const Vec2 room = GetBox().Size();
    // An empty `layoutRoom` differs from any room, so Remeasure forces a new layout here. Without
    // `minSize`, a size of 48 may shrink to 24.
    if (layoutRoom != room) layout = TextLayout::Shrunk(Shaped(), Format(room.x), minSize.value_or(size / 2), room);
    layoutRoom = room;
    return layout;
}

Rect Label::TextRect() {
    const Vec2 extent = Measure().Size();
    const Rect& rect = GetBox().LocalRect();
    // A text larger than its box gives a negative difference, so a centred one spills over evenly
    // on both sides.
    const Vec2 corner = rect.min + (rect.Size() - extent) * FractionOf(align);
    return {corner, corner + extent};
}

std::string Label::VisibleText() {
    return Shaped().PlainText(std::max(visibleCharacters.value_or(CharacterCount()), 0));
}

void Label::Draw(Painter& painter, const Rect&) {
    // This must come before DrawText, since it brings `layout` up to date.
    const Rect area = TextRect();
    DrawText(painter, Shaped(), layout,
             {area, FractionOf(align).x, color, outlineColor, outline, shadow,
              visibleCharacters.value_or(CharacterCount()), caret});
}

const ShapedText& Label::Shaped() {
    if (!shaped) shaped.emplace(upper ? Unicode::ToUpper(text) : text, tags);
    return *shaped;
}

TextFormat Label::Format(float width) const {
    // An outline eats into the blanks, so they grow by its width.
    return {size, wrap ? width : TextFormat::Unlimited, lineSpacing, letterSpacing, outline};
}

void Label::Remeasure() {
    shaped.reset();
    preferredSize = wrappedSize = layoutRoom = std::nullopt;
    Invalidate();
}

}  // namespace Brennik::Engine
