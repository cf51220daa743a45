/*
 * Finds the text for a term in the player's language and fills in its markers. Each language's
 * terms are read from the content when first needed and then kept in a map that all lookups share.
 * The selected code is also settled on first use, from the remembered choice, the system's
 * language or English, so no set-up call is needed before a lookup. Numbered markers take their
 * values from a call's arguments, named ones from parameter sources. `SetLanguage` replaces the
 * code, remembers it and then announces the change.
 */
#include "platform/localization/game_localization.h"

#include <charconv>
#include <map>

#include "common/dynamic_content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "platform/localization/formatting_utils.h"

namespace Brennik::Tolvik::GameLocalization {

namespace {

constexpr std::string_view Folder = "text";
constexpr std::string_view English = "en";
constexpr std::string_view LanguagePreference = "Language";

using Terms = std::map<std::string, std::string, std::less<>>;

// `Find` and its helpers return pointers into these maps. They stay valid while further languages
// are loaded, since a `std::map` doesn't move its elements, but not past a reset.
std::map<std::string, Terms, std::less<>> termsByLanguage;
std::string currentCode;  // empty until it is first asked for
// Asked in the order they were added; the first value that isn't empty wins.
std::vector<Ref<const ITextParameterSource>> parameterSources;

const PhaseHook reset{Phase::Reset, [] {
                          termsByLanguage.clear();
                          // An empty code makes the next lookup choose the language afresh.
                          currentCode.clear();
                          parameterSources.clear();
                      }};

std::vector<std::string> KnownCodes() {
    std::vector<std::string> codes;
    for (const std::string& path : Content::List(Folder)) codes.push_back(Path(path).filename().string());
    // False sorts before true, so English comes first and the rest follow by code: de, en, fr
    // become en, de, fr.
    std::ranges::sort(codes, {}, [](const std::string& code) { return std::pair(code != English, code); });
    return codes;
}

const Terms& TermsOf(std::string_view code) {
    if (const auto loaded = termsByLanguage.find(code); loaded != termsByLanguage.end()) return loaded->second;
    const Node& file = Content::Read(fmt::format("{}/{}", Folder, code));
    Terms terms;
    for (int i = 0; i < file.Size(); ++i) terms[file.Keys()[i]] = file.At(i).AsText();
    return termsByLanguage[std::string(code)] = std::move(terms);
}

// Null means that the term is missing. A term with an empty text is found, and so stops the search
// for a fallback.
const std::string* FindIn(std::string_view code, std::string_view term) {
    const Terms& terms = TermsOf(code);
    const auto found = terms.find(term);
    return found == terms.end() ? nullptr : &found->second;
}

/// A text that names the controls has a second wording for the mouse and the keyboard.
const std::string* FindForDevice(std::string_view code, std::string_view term) {
    // Without a touch screen, "Menu/Hint" is first looked up as "Menu/Hint/Desktop".
    const std::string* text = Device::HasTouchScreen() ? nullptr : FindIn(code, fmt::format("{}/Desktop", term));
    return text ? text : FindIn(code, term);
}

// The selected language is tried in both wordings before English, so a translated touch wording
// wins over an English desktop one.
const std::string* Find(std::string_view term) {
    const std::string* text = FindForDevice(GetSelectedLanguageCode(), term);
    return text ? text : FindForDevice(English, term);
}

/// In one pass, so that braces in a value, such as a player's name, stay as they are.
std::string ReplaceMarkers(std::string_view text,
                           const std::function<std::optional<std::string>(std::string_view)>& valueOf) {
    std::string result;
    // Each round handles the text up to the next closing brace. In "Hi {0}!" with "Bo" for 0, it
    // appends "Hi " and "Bo" and leaves "!" for the end.
    for (size_t close; (close = text.find('}')) != std::string_view::npos; text.remove_prefix(close + 1)) {
        // Searching backwards finds the nearest opening brace, so in "{a {0}" only "{0}" is a
        // marker.
        const size_t open = text.rfind('{', close);
        const auto value =
            open == std::string_view::npos ? std::nullopt : valueOf(text.substr(open + 1, close - open - 1));
        // With no value, the marker is copied with its braces, so that another call can still fill
        // it.
        result += text.substr(0, value ? open : close + 1);
        if (value) result += *value;
    }
    return result += text;
}

// The whole text must be a number that fits: "12" passes, while "", "1a" and an overflowing number
// give nothing.
std::optional<int> ParseNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// Reads "group/Count" and then "group/0" up to one below the count. A missing or unreadable count
// gives an empty list without a log entry; a missing text within the count is logged and stays in
// the list as an empty string.
std::vector<std::string> NumberedTexts(std::string_view group) {
    std::vector<std::string> texts;
    const int count = ParseNumber(GetOptionalTranslation(fmt::format("{}/Count", group))).value_or(0);
    for (int i = 0; i < count; ++i) texts.push_back(GetTranslation(fmt::format("{}/{}", group, i)));
    return texts;
}

/// Of a language that the content has texts in: whether the player may pick it.
bool IsOffered(std::string_view code) {
    // Uses `FindIn`, as `Find` would ask for the selected code while that may still be in the
    // making, and would fall back on English's setting.
    const std::string* enabled = FindIn(code, "Language/Enabled");
    // Only the exact text "false" switches a language off, and development hosts ignore it. The
    // language must be available in either case.
    return (!enabled || *enabled != "false" || Host::IsDevelopment()) && IsLanguageAvailable(code);
}

}  // namespace

std::string GetTranslation(std::string_view term) {
    const std::string* text = Find(term);
    if (!text) Log::Missing("term", term);
    return text ? *text : "";
}

// For terms that may be absent: the result is empty as in `GetTranslation`, but nothing is logged.
std::string GetOptionalTranslation(std::string_view term) {
    const std::string* text = Find(term);
    return text ? *text : "";
}

std::string GetTranslation(std::string_view term, const std::vector<std::string>& arguments) {
    return ReplaceMarkers(GetTranslation(term), [&](std::string_view name) -> std::optional<std::string> {
        // As a `size_t`, -1 becomes the largest value, so names that aren't numbers fail the range
        // check below and their markers stay.
        const size_t index = ParseNumber(name).value_or(-1);
        if (index >= arguments.size()) return std::nullopt;
        return arguments[index];
    });
}

// The local source goes before the registered ones.
std::string ApplyParameters(std::string_view text, const ITextParameterSource* local) {
    return ReplaceMarkers(text, [&](std::string_view name) -> std::optional<std::string> {
        // Numbered markers are left for the arguments of `GetTranslation`.
        if (ParseNumber(name)) return std::nullopt;
        std::string value = local ? local->GetParameterValue(name) : "";
        for (const auto& source : parameterSources) {
            if (source && value.empty()) value = source->GetParameterValue(name);
        }
        // A name that no source knows gives an empty value, so its marker disappears from the
        // text.
        return value;
    });
}

void AddParameterSource(Ref<const ITextParameterSource> source) { parameterSources.push_back(source); }

// Removes every equal entry, so one call is enough for a source that was added twice.
void RemoveParameterSource(Ref<const ITextParameterSource> source) { std::erase(parameterSources, source); }

std::string GetRank(int rank) { return GetTranslation(fmt::format("Progress/Rank/Rank{}", rank)); }

std::string GetSponklerName(Sponkler sponkler) { return GetTranslation(fmt::format("Sponklers/{}", sponkler)); }

std::string GetWeaponName(WeaponName weapon) { return GetTranslation(fmt::format("Guns/{}", weapon)); }

std::string GetWeaponSkinByIndex(int index) { return GetTranslation(fmt::format("Guns/Skin/{}", index)); }

std::string GetDamageChartField(HitArea area) {
    return GetTranslation(fmt::format("Sponklers/Section/DamageChart/{}", area));
}

// A character without a line of its own gets the one for `Any`. Only that second lookup logs a
// missing term.
std::string GetDamageChartDeadMeat(Sponkler sponkler) {
    const auto termOf = [](Sponkler who) { return fmt::format("Sponklers/Section/DamageChart/DeadMeat/{}", who); };
    const std::string own = GetOptionalTranslation(termOf(sponkler));
    return own.empty() ? GetTranslation(termOf(Sponkler::Any)) : own;
}

std::string GetURL(std::string_view id) { return GetTranslation(fmt::format("Config/url/{}", id)); }

std::string GetLevelTitle(int identifier) {
    return GetTranslation("Levels/Level/Title") + " " + FormattingUtils::Digits(identifier, 2);
}

std::string GetIdleStreakText(int characters, int streak) {
    return fmt::format("{}{} ({} {})", GetSpriteSymbol(SpriteSymbols::SponklerHat), characters,
                       GetTranslation("Menu/IdleBonus/Day"), streak);
}

InfoLocalization GetTournamentInfo() {
    return {GetTranslation("Menu/Info/Tournament/Header"), GetTranslation("Menu/Info/Tournament/Body")};
}

RateLocalization GetRateText() {
    return {GetTranslation("Rate/Title"), GetTranslation("Rate/Message"), GetTranslation("Rate/Rate"),
            GetTranslation("Rate/Postpone"), GetTranslation("Rate/Reject")};
}

std::string GetSpriteSymbol(SpriteSymbols symbol, int tint) {
    // The enumerator's number goes into the tag as the sprite's index, so the order of
    // `SpriteSymbols` matters.
    return fmt::format("<sprite index={} tint={}>", int(symbol), tint);
}

std::vector<std::string> GetHardcodedBots(int count) {
    std::vector<std::string> names = NumberedTexts("Onboarding/HardcodedBots");
    // Too few names replace the whole list with numbered ones, so the two kinds never mix. A
    // longer list is returned uncut.
    return int(names.size()) < count ? BotFallback(count, "PRACTICE BOT") : names;
}

std::vector<std::string> GetAgainstSelfBots(int count) {
    std::vector<std::string> all = NumberedTexts("Onboarding/AgainstSelf");
    // Also keeps the remainder below from dividing by zero.
    if (all.empty()) return BotFallback(count, "SELFBOT");
    Random::Shuffle(all);
    std::vector<std::string> names;
    // Names repeat when there are too few: 3 names for 5 bots give the shuffled entries 0, 1, 2,
    // 0, 1.
    for (int i = 0; i < count; ++i) names.push_back(all[i % all.size()]);
    return names;
}

std::vector<std::string> BotFallback(int count, std::string_view name) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(fmt::format("{} {}", name, i));
    return names;
}

// The reference is to the shared code itself, so its text changes with `SetLanguage`; copy it to
// keep the old one.
const std::string& GetSelectedLanguageCode() {
    if (currentCode.empty()) {
        // Until the player chooses one, the system's, where the game offers it.
        const std::optional<std::string> remembered = Preferences::Get(LanguagePreference);
        const std::string wanted = remembered.value_or(Host::SystemLanguage());
        // A remembered language needs only texts, even if it is no longer offered; the system's
        // must be offered as well. The result isn't written to the preferences.
        currentCode = HasTexts(wanted) && (remembered || IsOffered(wanted)) ? wanted : English;
    }
    return currentCode;
}

// May differ from the selected code, when the remembered language has no texts.
std::string GetRememberedLanguageCode() {
    return Preferences::Get(LanguagePreference).value_or(GetSelectedLanguageCode());
}

bool HasTexts(std::string_view code) { return std::ranges::count(KnownCodes(), code) > 0; }

bool IsLanguageAvailable(std::string_view code) { return DynamicContent::IsLanguageAvailable(code); }

std::vector<Language> GetLanguages() {
    std::vector<Language> languages;
    for (const std::string& code : KnownCodes()) {
        const std::string* name = FindIn(code, "Language/Name");
        // A language that doesn't name itself is listed by its code.
        if (IsOffered(code)) languages.push_back({name ? *name : code, code});
    }
    return languages;
}

int GetSelectedLanguageIndex() {
    const std::vector<Language> languages = GetLanguages();
    const auto selected = std::ranges::find(languages, GetSelectedLanguageCode(), &Language::code);
    // The selected language can be absent from the list, such as a remembered one that has since
    // been switched off.
    return selected == languages.end() ? -1 : int(selected - languages.begin());
}

// A code without texts leaves the language and the preference as they are, but the change is
// announced all the same.
void SetLanguage(std::string_view code) {
    if (HasTexts(code)) {
        currentCode = std::string(code);
        Preferences::Set(LanguagePreference, currentCode);
    }
    // Comes last, so that whoever responds already reads the new language.
    OnLanguageChanged();
}

}  // namespace Brennik::Tolvik::GameLocalization
