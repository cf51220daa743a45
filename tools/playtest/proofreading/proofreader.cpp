#include <fnmatch.h>

#include <set>

#include "engine/canvas/label.h"
#include "engine/canvas/visible_tree.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/device/window.h"
#include "playtest/playtest.h"
#include "playtest/proofreading/phrasebook.h"
#include "ui/dialogue/speech/insult.h"

namespace Brennik::Playtest {
namespace {

using Phrase = Phrasebook::Phrase;

constexpr int FramesPerLook = 4;
constexpr glm::ivec2 Shapes[] = {{1024, 768}, {1680, 720}};
/// A text may shrink to this part of its size, and to this many canvas units.
constexpr float MostShrinking = 0.6f;
constexpr float SmallestSize = 32;

/// A label that is on the screen.
struct Line {
    Label* label;
    std::string place;
    std::string english;
    Phrase phrase;
    bool isMasked = false;    // what scrolls may leave the screen
    bool isOnScreen = false;  // in English, at the shape being tried
};

std::string PlaceOf(const Object& object) {
    return object.Parent() ? fmt::format("{}/{}", PlaceOf(*object.Parent()), object.Name()) : object.Name();
}

/// A speech bubble takes its size when it is given its words.
void Show(Label& label, const std::string& text) {
    const auto bubble = label.Owner()->GetInParents<Tolvik::Insult>();
    bubble ? bubble->SetMessage(text) : label.SetText(text);
}

bool IsWhollyOnScreen(Label& label) {
    const Rect text = label.TextRect();
    return std::ranges::all_of(std::array{text.min, text.max}, [&](Vec2 corner) {
        return Rect{Vec2(0), Screen::Size()}.Contains(Vec2(label.Owner()->ToWorld(Vec3(corner, 0))));
    });
}

std::string FaultOf(const Line& line) {
    Label& label = *line.label;
    if (label.Overflows()) return "overflows";
    if (line.isOnScreen && !line.isMasked && !IsWhollyOnScreen(label)) return "leaves the screen";
    const float size = label.Measure().FontSize();
    const bool isTiny = size < label.FontSize() && size < std::max(SmallestSize, label.FontSize() * MostShrinking);
    return isTiny ? fmt::format("shrinks from {} to {:.0f}", label.FontSize(), size) : "";
}

/// Whenever a label shows new words, sets the screen in every language and shape for a moment and sees what fits.
/// One game in English thus stands for one in each.
class Proofreader {
public:
    /// A family is a pattern for terms that take turns in the same labels, so that one of them stands for all.
    void AddFamily(const std::string& pattern) { families.push_back(pattern); }

    void Look() {
        if (Time::FrameCount() % FramesPerLook != 0) return;
        std::vector<Line> lines = VisibleLines();
        const auto isNew = [&](const Line& line) { return !line.phrase.empty() && MeetsFirst(line); };
        if (std::ranges::count_if(lines, isNew) == 0) return;

        const glm::ivec2 size = Screen::Size();
        std::vector<Line> variants = NewVariants(lines);
        for (const glm::ivec2& shape : Shapes) {
            Screen::Resize(shape.x, shape.y);
            for (Line& line : lines) line.isOnScreen = IsWhollyOnScreen(*line.label);
            for (Line& variant : variants) variant.isOnScreen = IsWhollyOnScreen(*variant.label);
            for (const std::string& language : book.Languages()) Try(lines, variants, language);
            for (const Line& line : lines) Show(*line.label, line.english);
        }
        Screen::Resize(size.x, size.y);
    }

    void Finish() const {
        for (const std::string& term : book.Terms()) {
            const auto isAlike = [&](const std::string& other) { return book.AreAlike(term, other); };
            if (std::ranges::none_of(seenTerms, isAlike)) fmt::print("unseen {}\n", term);
        }
        std::string report;
        for (const auto& [what, fault] : faults) report += fmt::format("\n{} {}", what, fault);
        if (!faults.empty()) throw Failure("some texts don't fit:" + report);
    }

private:
    std::vector<Line> VisibleLines() {
        std::vector<Line> lines;
        const VisibleTree tree;
        for (const VisibleTree::Item& item : tree.Items()) {
            auto* label = dynamic_cast<Label*>(item.graphic);
            if (!label || label->Text().empty() || item.alpha == 0) continue;
            const auto [entry, isNew] = phrases.try_emplace(label->Text());
            if (isNew) entry->second = book.Parse(label->Text());
            lines.push_back(
                {label, PlaceOf(*item.object), label->Text(), entry->second, item.clippedBy != VisibleTree::None});
        }
        return lines;
    }

    /// A counter is new only when it gains or loses a digit.
    bool MeetsFirst(const Line& line) {
        std::string words = line.english;
        std::ranges::replace_if(words, [](unsigned char c) { return std::isdigit(c); }, '0');
        return met.insert(line.place + words).second;
    }

    bool AreKin(const std::string& term, const std::string& other) const {
        if (term == other + "/Desktop" || other == term + "/Desktop") return true;
        return std::ranges::any_of(families, [&](const std::string& family) {
            return fnmatch(family.c_str(), term.c_str(), FNM_EXTMATCH) == 0 &&
                   fnmatch(family.c_str(), other.c_str(), FNM_EXTMATCH) == 0;
        });
    }

    /// The lines with one term exchanged for another that could stand there.
    std::vector<Line> NewVariants(const std::vector<Line>& lines) {
        std::vector<Line> variants;
        for (const Line& line : lines) {
            for (size_t index = 0; index < line.phrase.size(); ++index) {
                const std::string& term = line.phrase[index].term;
                if (term.empty() || !met.insert(line.place + term).second) continue;
                seenTerms.insert(term);
                for (const std::string& other : book.Terms()) {
                    if (!AreKin(term, other) || !met.insert(line.place + other).second) continue;
                    seenTerms.insert(other);
                    variants.emplace_back(line).phrase[index].term = other;
                }
            }
        }
        return variants;
    }

    void Try(const std::vector<Line>& lines, const std::vector<Line>& variants, const std::string& language) {
        for (const Line& line : lines) Show(*line.label, book.Say(line.phrase, language));
        for (const Line& line : lines) Judge(line, language);
        for (const Line& variant : variants) {
            const std::string before = variant.label->Text();
            Show(*variant.label, book.Say(variant.phrase, language));
            Judge(variant, language);
            Show(*variant.label, before);
        }
    }

    void Judge(const Line& line, const std::string& language) {
        const std::string fault = FaultOf(line);
        if (fault.empty()) return;
        faults.emplace(fmt::format("{} ({}) \"{}\"", line.place, language, ReplaceAll(line.label->Text(), "\n", " ")),
                       fmt::format("{} at {}x{}", fault, Screen::Width(), Screen::Height()));
    }

    Phrasebook book;
    std::vector<std::string> families;
    std::map<std::string, Phrase> phrases;  // by their English
    std::set<std::string> met;              // a label's place, with words or a term that it has been tried with
    std::set<std::string> seenTerms;
    std::map<std::string, std::string> faults;
};

std::optional<Proofreader> proofreader;

void Finish(Session& session) {
    if (session.beforeFrame.erase("proofread") == 0) throw Failure("nothing is being proofread");
    proofreader->Finish();
}

Action ParseProofread(Words& words) {
    if (words.Accept("done")) return Finish;
    std::vector<std::string> families;
    while (words.NextIsQuoted()) families.push_back(words.Text("a pattern of terms"));
    return [families](Session& session) {
        if (!session.beforeFrame.contains("proofread")) proofreader.emplace();
        for (const std::string& family : families) proofreader->AddFamily(family);
        session.beforeFrame["proofread"] = [] { proofreader->Look(); };
    };
}

const Command proofreadCommand{"proofread", ParseProofread};

}  // namespace
}  // namespace Brennik::Playtest
