#pragma once

#include <map>
#include <string>
#include <vector>

namespace Brennik::Playtest {

/// Finds the terms in an English text from the screen, and says the same in any language.
class Phrasebook {
public:
    /// The stretch of a term's text between two placeholders or, without a term, a name, a number or a tag.
    struct Piece {
        std::string shown;
        std::string term;
        size_t stretch = 0;
    };
    using Phrase = std::vector<Piece>;

    Phrasebook();

    std::vector<std::string> Languages() const;
    std::vector<std::string> Terms() const;
    /// Whether the two read the same in English, so that a screen can't tell them apart.
    bool AreAlike(const std::string& term, const std::string& other) const;

    Phrase Parse(const std::string& text) const;
    std::string Say(const Phrase& phrase, const std::string& language) const;

private:
    using Stretches = std::vector<std::string>;

    std::map<std::string, std::map<std::string, Stretches>> texts;  // by language and term
    std::vector<Piece> known;                                       // English, the longest first
};

}  // namespace Brennik::Playtest
