/*
 * Turns parsed characters into glyphs that know their font, direction and possible line starts.
 * Analyse asks ICU about the whole text at once and gives one Traits per character. The
 * constructor then cuts the text into runs of equal font and level, has each shaped by its font,
 * and carries the traits over through the character index in every glyph.
 */
#include "engine/text/shaped_text.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>
#include <utility>

namespace Brennik::Engine {
namespace {

/// What Unicode's rules say of one character in its place.
struct Traits {
    Font* font = nullptr;
    uint8_t level = 0;
    bool mayStartLine = false;
};

// One breaker is shared by all texts, so it must be given its text before it is asked about
// boundaries.
icu::BreakIterator& LineBreaker() {
    static const std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    }();
    return *breaker;
}

// Null keeps sprites and line feeds out of shaping, and an accent right after one has no previous
// font to join.
Font* ChooseFont(const RichCharacter& character, Font* previous) {
    if (character.sprite >= 0 || character.code == U'\n') return nullptr;
    // An accent or a joiner has to be shaped together with its letter.
    UErrorCode status = U_ZERO_ERROR;
    const bool attaches = uscript_getScript(static_cast<UChar32>(character.code), &status) == USCRIPT_INHERITED;
    return attaches && previous && previous->Has(character.code) ? previous : &Font::For(character.code);
}

std::vector<Traits> Analyse(const std::vector<RichCharacter>& characters) {
    icu::UnicodeString utf16;
    for (const RichCharacter& character : characters) utf16.append(static_cast<UChar32>(character.code));

    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBiDiPointer directions(ubidi_open());
    // The first letter with a clear direction decides that of its paragraph; without one it is
    // left to right.
    ubidi_setPara(directions.getAlias(), utf16.getBuffer(), utf16.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    LineBreaker().setText(utf16);

    std::vector<Traits> traits;
    // ICU counts UTF-16 units, not characters: a character above U+FFFF moves this on by 2.
    int32_t unit = 0;
    Font* font = nullptr;
    for (const RichCharacter& character : characters) {
        font = ChooseFont(character, font);
        // A symbol stays with the number beside it.
        const bool besideSprite = character.sprite >= 0 ? unit > 0 && utf16[unit - 1] != u' '
                                                        : unit > 0 && utf16[unit - 1] == RichCharacter::SpriteCode;
        traits.push_back(
            {font, ubidi_getLevelAt(directions.getAlias(), unit), !besideSprite && LineBreaker().isBoundary(unit)});
        unit += U16_LENGTH(character.code);
    }
    return traits;
}

}  // namespace

ShapedText::ShapedText(std::string_view text, bool readTags) : characters(ParseRichText(text, readTags)) {
    if (characters.empty()) return;
    const std::vector<Traits> traits = Analyse(characters);
    std::u32string codes;
    for (const RichCharacter& character : characters) codes += character.code;

    // For `ab`, a line feed and `c` the runs are 0 to 2, 2 to 3 and 3 to 4; `end++` makes each run
    // at least one character long.
    for (size_t first = 0, end = 1; first < codes.size(); first = end++) {
        const Traits& run = traits[first];
        if (!run.font) {
            const float advance = characters[first].sprite >= 0 ? SpriteAdvance : 0.0f;
            glyphs.push_back({{0, static_cast<uint32_t>(first), advance}, nullptr, run.level, run.mayStartLine});
            continue;
        }
        while (end < codes.size() && traits[end].font == run.font && traits[end].level == run.level) ++end;
        for (const ShapedGlyph& glyph : run.font->Shape(codes, first, end - first, run.level % 2 == 1)) {
            // A character may yield several glyphs, and a line must not begin in the middle of
            // them.
            const bool startsCluster = glyphs.empty() || glyphs.back().character != glyph.character;
            glyphs.push_back({glyph, run.font, run.level, startsCluster && traits[glyph.character].mayStartLine});
        }
    }
}

// A word starts at the first letter or digit after white space, and punctuation neither starts nor
// ends one: `it's 5 - 6` counts 3.
int ShapedText::WordCount() const {
    int words = 0;
    bool inWord = false;
    for (const RichCharacter& character : characters) {
        const auto code = static_cast<UChar32>(character.code);
        if (u_isUWhiteSpace(code)) {
            inWord = false;
        } else if (u_isalnum(code) && !std::exchange(inWord, true)) {
            ++words;
        }
    }
    return words;
}

// Sprites are left out but still count: with a sprite between `a` and `b`, the first 2 characters
// give `a`.
std::string ShapedText::PlainText(size_t count) const {
    icu::UnicodeString plain;
    for (size_t i = 0; i < std::min(count, characters.size()); ++i) {
        if (characters[i].sprite < 0) plain.append(static_cast<UChar32>(characters[i].code));
    }
    std::string utf8;
    return plain.toUTF8String(utf8);
}

}  // namespace Brennik::Engine
