/*
 * Checks the texts of each language against the English ones. TermsOf loads a language as a map,
 * FaultOf gives the first fault of one text, judged by its markers and letters, and CheckLanguages
 * gathers the faults of all languages into a single ContentError, so that one run shows them
 * together.
 */
#include <regex>

#include "baker.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/scene/component.h"
#include "engine/scene/content.h"
#include "engine/text/font.h"

namespace Brennik::Bake {

namespace {

constexpr std::string_view English = "text/en";
/// A setting of the file, which only a language that is hidden has.
constexpr std::string_view HidingTerm = "Language/Enabled";

/// Its placeholders, coins and tags, sorted, because a language may need them in another order.
std::string MarkersOf(const std::string& text) {
    static const std::regex marker(R"(\{[^}]*\}|<[^>]*>|\$)");
    std::vector<std::string> markers(std::sregex_token_iterator(text.begin(), text.end(), marker), {});
    // Repeats stay in the list, so their number counts too: "<b>{name}</b> $5" gives "$ </b> <b>
    // {name}".
    std::ranges::sort(markers);
    return Join(markers, " ");
}

/// What is wrong with a text, or nothing.
std::string FaultOf(const std::string& text, const std::string& english) {
    if (text.empty() && !english.empty()) return "is empty";
    if (MarkersOf(text) != MarkersOf(english)) {
        return fmt::format("has the markers [{}] where English has [{}]", MarkersOf(text), MarkersOf(english));
    }
    // Capitals are tested as well, since ToUpper can yield letters that the text itself lacks. A
    // line break needs no glyph.
    for (const char32_t letter : Unicode::Decode(text + Unicode::ToUpper(text))) {
        if (letter != U'\n' && !Font::Main().Has(letter)) {
            return fmt::format("needs '{}', which the typeface lacks", Unicode::Encode({&letter, 1}));
        }
    }
    return "";
}

std::map<std::string, std::string> TermsOf(std::string_view path) {
    const Node& file = Content::Read(path);
    std::map<std::string, std::string> terms;
    for (int i = 0; i < file.Size(); ++i) {
        // Left out here, the hiding term counts neither as missing nor as unknown to English.
        if (file.Keys()[i] != HidingTerm) terms[file.Keys()[i]] = file.At(i).AsText();
    }
    return terms;
}

void CheckLanguages(Plan&) {
    const auto english = TermsOf(English);
    std::vector<std::string> mistakes;
    for (const std::string& path : Content::List("text")) {
        const auto terms = TermsOf(path);
        const auto note = [&](const std::string& term, const std::string& fault) {
            if (!fault.empty()) mistakes.push_back(fmt::format("{}.yaml: {} {}", path, term, fault));
        };
        // Two passes are needed: this one finds missing and faulty terms, the next those that
        // English lacks.
        for (const auto& [term, text] : english) {
            note(term, terms.contains(term) ? FaultOf(terms.at(term), text) : "is missing");
        }
        for (const auto& [term, text] : terms) {
            if (!english.contains(term)) note(term, "is no term in English");
        }
    }
    if (!mistakes.empty()) throw ContentError(Join(mistakes, "\n"));
}

const StepRegistration step{{.name = "languages", .stage = Stage::Checks, .plan = CheckLanguages}};

}  // namespace

}  // namespace Brennik::Bake
