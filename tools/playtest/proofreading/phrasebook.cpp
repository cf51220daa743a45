/*
 * Recognises the game's texts on a screen and says them in another language. The constructor cuts
 * each text at its placeholders and lists the English stretches, longest first. Parse splits a
 * shown text into such pieces, each with its term and the index of its stretch, and Say looks up
 * the same term and index in the wanted language. What isn't recognised passes through unchanged.
 */
#include "playtest/proofreading/phrasebook.h"

#include <regex>

#include "engine/core/unicode.h"
#include "engine/scene/content.h"

namespace Brennik::Playtest {
namespace {

const std::string English = "en";

// The cast is needed because isalpha is undefined for negative values, which bytes outside ASCII
// can have as char.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)); }

std::vector<std::string> CutAtPlaceholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[^}]*\}|\$)");
    // The -1 asks for what lies between the matches: "Won {0} coins" gives "Won " and " coins". A
    // placeholder at the start leaves an empty first stretch, which keeps the indices in step.
    std::vector<std::string> stretches(std::sregex_token_iterator(text.begin(), text.end(), placeholder, -1), {});
    return stretches;
}

/// As whole words, as they are or in capitals.
bool StandsAt(const std::string& text, size_t at, const std::string& words) {
    const size_t end = at + words.size();
    if (end > text.size() || std::toupper(text[at]) != std::toupper(words.front())) return false;
    // Only a letter next to a letter breaks a word, so "Back" isn't found in "Backpack", but "
    // coins" may directly follow a letter.
    if (at > 0 && IsLetter(text[at - 1]) && IsLetter(words.front())) return false;
    if (end < text.size() && IsLetter(text[end]) && IsLetter(words.back())) return false;
    const std::string there = text.substr(at, words.size());
    return there == words || there == Unicode::ToUpper(words);
}

}  // namespace

Phrasebook::Phrasebook() {
    for (const std::string& path : Content::List("text")) {
        const Node& file = Content::Read(path);
        auto& terms = texts[Path(path).filename()];
        for (int i = 0; i < file.Size(); ++i) terms[file.Keys()[i]] = CutAtPlaceholders(file.At(i).AsText());
    }
    for (const auto& [term, stretches] : texts.at(English)) {
        for (size_t index = 0; index < stretches.size(); ++index) {
            // Stretches without a letter, such as ": ", would match almost anywhere. This also
            // keeps empty ones out, which StandsAt and the loop in Parse rely on.
            if (std::ranges::any_of(stretches[index], IsLetter)) known.push_back({stretches[index], term, index});
        }
    }
    // Parse takes the first match, so "Play again" has to come before "Play". The size is negated
    // to sort the longest first.
    std::ranges::sort(known, {}, [](const Piece& piece) { return std::pair(-std::ssize(piece.shown), piece.term); });
}

std::vector<std::string> Phrasebook::Languages() const {
    std::vector<std::string> codes;
    for (const auto& [code, terms] : texts) codes.push_back(code);
    return codes;
}

std::vector<std::string> Phrasebook::Terms() const {
    std::vector<std::string> terms;
    for (const Piece& piece : known) terms.push_back(piece.term);
    std::ranges::sort(terms);
    // A term has one piece per stretch, and unique drops only neighbours, hence the sort before
    // it.
    terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
    return terms;
}

bool Phrasebook::AreAlike(const std::string& term, const std::string& other) const {
    return texts.at(English).at(term) == texts.at(English).at(other);
}

Phrasebook::Phrase Phrasebook::Parse(const std::string& text) const {
    Phrase phrase;
    for (size_t at = 0; at < text.size(); at += phrase.back().shown.size()) {
        const auto match =
            std::ranges::find_if(known, [&](const Piece& piece) { return StandsAt(text, at, piece.shown); });
        // Without a match a single byte becomes a piece with no term. The shown text is kept as it
        // stands, since Say reads the capitals from it.
        phrase.push_back(match == known.end()
                             ? Piece{text.substr(at, 1)}
                             : Piece{text.substr(at, match->shown.size()), match->term, match->stretch});
    }
    return phrase;
}

std::string Phrasebook::Say(const Phrase& phrase, const std::string& language) const {
    std::string text;
    for (const auto& [shown, term, stretch] : phrase) {
        if (term.empty()) {
            text += shown;
        } else if (const Stretches& stretches = texts.at(language).at(term); stretch < stretches.size()) {
            // "PLAY" gives the translation in capitals too. A stretch that the translation doesn't
            // have adds nothing.
            text += shown == Unicode::ToUpper(shown) ? Unicode::ToUpper(stretches[stretch]) : stretches[stretch];
        }
    }
    return text;
}

}  // namespace Brennik::Playtest
