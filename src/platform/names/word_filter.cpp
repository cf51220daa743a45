/*
 * Censor lowers the text one character at a time, lets three passes set marks in one shared vector
 * and then puts the mask over the marked characters. The passes only add marks and never read
 * them, so their order doesn't matter and findings may overlap. All of it relies on an index
 * meaning the same character in the original, the lowered and the folded text.
 */
#include "platform/names/word_filter.h"

#include "engine/core/unicode.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

namespace {

bool IsSingle(std::string_view text) { return Unicode::Decode(text).size() == 1; }

// Needs a text that isn't empty.
char32_t FirstOf(std::string_view text) { return Unicode::Decode(text).front(); }

/// False beyond either end of the text.
bool IsIn(std::string_view categories, const std::u32string& text, size_t at) {
    return at < text.size() && categories.find(Unicode::Category(text[at])[0]) != std::string_view::npos;
}

void Mark(std::vector<bool>& marks, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) marks[i] = true;
}

// Moves on by one character, so overlapping matches count too: "aa" is found in "aaa" at 0 and at
// 1. The word is compared as it's written, so the lists have to hold lower-case words.
void ForEachMatch(const std::u32string& text, std::string_view word, const std::function<void(size_t, size_t)>& found) {
    const std::u32string wanted = Unicode::Decode(word);
    for (size_t at = text.find(wanted); at != std::u32string::npos; at = text.find(wanted, at + 1)) {
        found(at, at + wanted.size());
    }
}

}  // namespace

REGISTER(WordFilter)

void WordFilter::OnValidate() {
    // Only the first character of each is ever used, and an empty one would have none to take.
    const bool areSingle =
        std::ranges::all_of(lookalikes, [](const auto& pair) { return IsSingle(pair.first) && IsSingle(pair.second); });
    if (!areSingle || !IsSingle(mask)) throw ContentError("the mask and each lookalike must be one character");
}

std::string WordFilter::Censor(std::string_view text) const {
    std::u32string characters = Unicode::Decode(text);
    std::u32string lowered;  // one by one, since lowering a whole text may change its length
    for (const char32_t character : characters) lowered += FirstOf(Unicode::ToLower(Unicode::Encode({&character, 1})));

    Marks marks(characters.size());
    MarkWords(lowered, marks);
    MarkDomains(lowered, marks);
    MarkPunctuation(lowered, marks);
    for (size_t i = 0; i < characters.size(); ++i) {
        if (marks[i]) characters[i] = FirstOf(mask);
    }
    return Unicode::Encode(characters);
}

void WordFilter::MarkWords(const std::u32string& lowered, Marks& marks) const {
    std::u32string folded = lowered;
    // The pairs apply one after another in the map's order, so a later one also changes what an
    // earlier one put in.
    for (const auto& [from, to] : lookalikes) std::ranges::replace(folded, FirstOf(from), FirstOf(to));

    for (const std::string& word : anywhere) {
        ForEachMatch(folded, word, [&](size_t begin, size_t end) { Mark(marks, begin, end); });
    }
    for (const std::string& word : wholeWords) {
        ForEachMatch(folded, word, [&](size_t begin, size_t end) {
            // At the start of the text begin - 1 wraps to the largest size_t, which IsIn treats as
            // beyond the end. Neighbours come from the lowered text, so a digit beside the word
            // isn't taken for a letter.
            const bool standsAlone = !IsIn("L", lowered, begin - 1) && !IsIn("L", lowered, end);
            // With 0 read as o and 1 as l, the number 101 would match "lol". A match that begins
            // and ends in a digit is spared.
            const bool isNumber = IsIn("N", lowered, begin) && IsIn("N", lowered, end - 1);
            if (standsAlone && !isNumber) Mark(marks, begin, end);
        });
    }
}

void WordFilter::MarkDomains(const std::u32string& lowered, Marks& marks) const {
    for (const std::string& ending : domainEndings) {
        ForEachMatch(lowered, "." + ending, [&](size_t begin, size_t end) {
            // For the ending "com" this accepts "abc.com" but neither a lone ".com" nor
            // "abc.community". In "hi abc.com" begin then moves from 6 back to 3.
            if (!IsIn("LN", lowered, begin - 1) || IsIn("L", lowered, end)) return;
            while (begin > 0 && !Unicode::IsWhitespace(lowered[begin - 1])) --begin;
            Mark(marks, begin, end);
        });
    }
}

void WordFilter::MarkPunctuation(const std::u32string& lowered, Marks& marks) const {
    int run = 0;
    for (size_t i = 0; i < lowered.size(); ++i) {
        // A mask character ends the run, so a name that is already covered isn't a finding again.
        run = IsIn("P", lowered, i) && lowered[i] != FirstOf(mask) ? run + 1 : 0;
        // With a limit of 4, "a!!!!" reaches it at i = 4 and marks 1 up to 5. Each further
        // character marks the longer run.
        if (run >= punctuationRun) Mark(marks, i + 1 - run, i + 1);
    }
}

}  // namespace Brennik::Tolvik
