/*
 * Checks how texts are found, which language is spoken, how markers in a text are filled in, and
 * how bot names, times and titles are formatted. The tests put small tables of terms into the
 * content under text/ and a language code, then ask for translations. The language is state shared
 * by all lookups: it comes from a stored choice, else from the environment's locale, and may be
 * narrowed by remote values. World::Reset stands for a new start of the game, so what must outlast
 * it has to come from the preferences.
 */
#include <gmock/gmock.h>

#include "common/dynamic_content.h"
#include "common/remote_config.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "platform/localization/formatting_utils.h"
#include "platform/localization/script_localization.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

using namespace GameLocalization;
using testing::ElementsAre;
using Localization = WorldTest;

TEST_F(Localization, ATermFallsBackToEnglishAndThenIsMissing) {
    Content::AddText("text/en", "{Both: two, English: one}");
    Content::AddText("text/de", "{Both: zwei}");
    SetLanguage("de");
    // The German table lacks "English", so that term gives the English "one". "Extra" is in
    // neither table, but an optional lookup gives an empty string and reports no failure, unlike
    // the plain lookup of "Nothing" below.
    EXPECT_EQ(GetTranslation("Both") + GetTranslation("English") + GetOptionalTranslation("Extra"), "zweione");
    EXPECT_THAT(TakeFailures(), ElementsAre());
    EXPECT_EQ(GetTranslation("Nothing"), "");
    EXPECT_EQ(TakeFailures().size(), 1u);
}

TEST_F(Localization, TheLanguageIsRememberedAndAnUnknownOneIsIgnored) {
    int changes = 0;
    OnLanguageChanged.Add(this, [&] { ++changes; });
    SetLanguage("de");
    // Put behind text/ as the other codes are, this one would lead out of the folder of languages.
    // It must leave German selected.
    SetLanguage("../palette");
    World::Reset();
    // With the unknown code ignored, one notice belongs to the switch to German and the other to
    // the reset.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(GetLanguages().front().name, "English");
    EXPECT_EQ(GetLanguages().at(GetSelectedLanguageIndex()).name, "Deutsch");
}

/// The locale's variables of the C library, set for as long as it lives.
class Locale {
public:
    // A null pointer unsets the variable, while an empty string sets it to an empty value; the
    // cases below need both.
    Locale(const char* all, const char* messages, const char* lang) {
        for (const auto [name, value] : {std::pair("LC_ALL", all), {"LC_MESSAGES", messages}, {"LANG", lang}}) {
            const char* usual = std::getenv(name);
            // The old value is copied into a string because setenv may invalidate the pointer that
            // getenv returned. An unset variable is kept as nullopt, so that it is unset again
            // later and not left empty.
            usuals.emplace_back(name, usual ? std::optional<std::string>(usual) : std::nullopt);
            value ? setenv(name, value, 1) : unsetenv(name);
        }
    }
    // A copy would put the old values back a second time, perhaps while another Locale is in
    // force.
    Locale(const Locale&) = delete;
    ~Locale() {
        for (const auto& [name, usual] : usuals) usual ? setenv(name, usual->c_str(), 1) : unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> usuals;
};

struct OfferedLanguages : IRemoteConfig {
    explicit OfferedLanguages(std::string codes) : codes(std::move(codes)) {}
    // Answers within the call, so the test needn't run frames to wait for the values. The doubled
    // braces are fmt's way to write single ones: the codes "en, sv" become {"languages": "en,
    // sv"}.
    void Fetch(Completion onCompleted) override {
        onCompleted(ParseJson(fmt::format(R"({{"languages": "{}"}})", codes)));
    }

    std::string codes;
};

// LC_ALL goes before LC_MESSAGES and that before LANG; an empty value counts as unset, but "C"
// counts as set and gives English even if LANG is German. Of a value such as "it_IT.UTF-8@euro"
// the part before the first "_", "." or "@" is the language. What isn't offered, such as "ja",
// falls back to English.
TEST_F(Localization, UntilThePlayerChoosesOneTheSystemsLanguageIsSpokenWhereItIsOffered) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* chosen;
        const char* offered;  // by the remote values, where they say
        const char* code;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, nullptr, "de"},
        {nullptr, nullptr, "sv_SE.UTF-8", nullptr, nullptr, "sv"},
        {nullptr, nullptr, "fr", nullptr, nullptr, "fr"},
        {nullptr, nullptr, "de_DE@euro", nullptr, nullptr, "de"},
        {nullptr, nullptr, "de@euro", nullptr, nullptr, "de"},
        {nullptr, nullptr, "fr.UTF-8@euro", nullptr, nullptr, "fr"},
        {nullptr, nullptr, "it_IT.UTF-8@euro", nullptr, nullptr, "it"},
        {nullptr, nullptr, "ja_JP.UTF-8", nullptr, nullptr, "en"},
        {nullptr, nullptr, "C", nullptr, nullptr, "en"},
        {nullptr, nullptr, "C.UTF-8", nullptr, nullptr, "en"},
        {nullptr, nullptr, "POSIX", nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "../text/de", nullptr, nullptr, "en"},
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", nullptr, nullptr, "es"},
        {"it_IT.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", nullptr, nullptr, "it"},
        {"C", nullptr, "de_DE.UTF-8", nullptr, nullptr, "en"},
        {"", "", "pt_PT.UTF-8", nullptr, nullptr, "pt"},
        {nullptr, nullptr, "de_DE.UTF-8", "fr", nullptr, "fr"},
        {nullptr, nullptr, "de_DE.UTF-8", "en", nullptr, "en"},
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, "en, sv", "en"},
        {nullptr, nullptr, "sv_SE.UTF-8", nullptr, "en, sv", "sv"},
    };
    for (const auto& each : cases) {
        const Locale locale(each.all, each.messages, each.lang);
        World::Reset();
        // A choice left by an earlier row would beat the system's language, as the row with "fr"
        // over a German system shows.
        Preferences::Remove("Language");
        if (each.chosen) SetLanguage(each.chosen);
        // The second reset starts the game anew with this row's environment and stored choice, so
        // a chosen language must come back from the preferences.
        World::Reset();
        if (each.offered) {
            // The remote values arrive after the start, so the offer has to correct a language
            // already in use: a German system with "en, sv" on offer ends in English, a Swedish
            // one stays Swedish.
            RemoteConfigLocator::SetService(std::make_shared<OfferedLanguages>(each.offered));
            DynamicContent::FetchFromRemote();
        }
        // A null pointer can't be formatted as a string, so unset variables are written as "-".
        const std::string row =
            fmt::format("{} {} {} {}", each.all ? each.all : "-", each.messages ? each.messages : "-",
                        each.lang ? each.lang : "-", each.chosen ? each.chosen : "-");
        EXPECT_EQ(GetSelectedLanguageCode(), each.code) << row;
        // The system's language is no choice of the player's: it goes with the system.
        EXPECT_EQ(Preferences::Get("Language"), each.chosen ? std::optional<std::string>(each.chosen) : std::nullopt)
            << row;
    }
}

TEST_F(Localization, ValuesAreFilledInOnceEvenWhenTheyLookLikeMarkers) {
    struct Player : ITextParameterSource {
        // The value for NAME contains its own marker. Filling in repeatedly would find it again
        // and never come to an end. Other names give an empty value.
        std::string GetParameterValue(std::string_view name) const override { return name == "NAME" ? "{NAME}!" : ""; }
    } player;
    Content::AddText("text/en", R"(Line: "} {1} {0} {2} {NAME}{OTHER} {")");
    // {0} becomes "{1}", which must not be replaced by "b" in turn. {2} has no argument and stays,
    // as do the named markers and the lone braces.
    EXPECT_EQ(GetTranslation("Line", {"{1}", "b"}), "} b {1} {2} {NAME}{OTHER} {");
    // Here the named markers are filled in and the numbered ones stay. {OTHER} vanishes, since its
    // value is empty.
    EXPECT_EQ(ApplyParameters(GetTranslation("Line"), &player), "} {1} {0} {2} {NAME}! {");
}

TEST_F(Localization, ThereAreAlwaysEnoughBotNames) {
    Content::AddText("text/en", R"(
Onboarding/HardcodedBots/Count: 2
Onboarding/HardcodedBots/0: Ann
Onboarding/HardcodedBots/1: Bob
Onboarding/AgainstSelf/Count: 2
Onboarding/AgainstSelf/0: Cy
Onboarding/AgainstSelf/1: Di)");
    // The number asked for is a minimum: one is wanted, and both names of the table come back.
    EXPECT_THAT(GetHardcodedBots(1), ElementsAre("Ann", "Bob"));
    // When the table is too short, its names are dropped altogether and numbered ones take their
    // place, so the two kinds don't mix.
    EXPECT_THAT(GetHardcodedBots(3), ElementsAre("PRACTICE BOT 1", "PRACTICE BOT 2", "PRACTICE BOT 3"));
    // These names are repeated in turn until there are enough. The list may start with either
    // name, hence the two accepted orders.
    EXPECT_THAT(GetAgainstSelfBots(3), testing::AnyOf(ElementsAre("Cy", "Di", "Cy"), ElementsAre("Di", "Cy", "Di")));
}

// The baking checks that every language has each English term; this, that English has each term of the catalogue.
TEST_F(Localization, EveryTermOfTheCatalogueHasAText) {
    namespace S = ScriptLocalization;
    // The list is written by hand, so a term added to the catalogue is checked once it is added
    // here as well. Calling a term gives its text.
    for (const S::Term term : {S::Gameplay_Hint::Draw,
                               S::Gameplay_Tournament_Between::Description,
                               S::Gameplay_Tournament_First::Description,
                               S::Gameplay_Tournament_First::Title,
                               S::Gameplay_Tournament_Last::Description,
                               S::Gameplay_Tournament_Last::Title,
                               S::Hint::Continue,
                               S::Hint_Character::Locked,
                               S::Hint_Character::Selected,
                               S::Hint_Character::Unlocked,
                               S::Hint_Guns_Locked::Text,
                               S::Hint_Guns_Locked::Title,
                               S::Hint_Result::Retry,
                               S::Hint_Result::Reward,
                               S::Hint_Starbar::NextReward,
                               S::Hint_Starbar_Hourglass::Locked,
                               S::Hint_Starbar_Hourglass::Unlocked,
                               S::Hint_Starbar_NextLevel::Locked,
                               S::Hint_Starbar_NextLevel::Unlocked,
                               S::Hint_UpdateName::ChooseFlag,
                               S::Hint_UpdateName::InvalidName,
                               S::Menu_Matchmaking::Connecting,
                               S::Menu_Matchmaking::Offline,
                               S::Menu_Tournament::Description,
                               S::Menu_Tournament::Rank,
                               S::Menu_Tournament::Title,
                               S::Menu_UpdateName::ConfirmName,
                               S::Menu_UpdateName::InputNamePlaceholder,
                               S::Onboarding_Fling_Hint::_0,
                               S::Onboarding_Fling_Hint::_1,
                               S::Onboarding_Medkit::Refill,
                               S::Onboarding_Starbar::GetMoreStars,
                               S::Onboarding_Tournament::Play,
                               S::Onboarding_Tutorial::Handheld,
                               S::Onboarding_Tutorial::Welcome,
                               S::Onboarding_Tutorial_Aim::Complete,
                               S::Onboarding_Tutorial_Aim::Hint,
                               S::Onboarding_Tutorial_Aim::Start,
                               S::Onboarding_Tutorial_Can::Complete,
                               S::Onboarding_Tutorial_Can::Start,
                               S::Onboarding_Tutorial_End::Complete,
                               S::Onboarding_Tutorial_End::Start,
                               S::Onboarding_Tutorial_Shoot::Complete,
                               S::Onboarding_Tutorial_Shoot::Hint,
                               S::Onboarding_Tutorial_Shoot::Start,
                               S::Progress_Rank::Rank0,
                               S::Progress_Rank::Rank1,
                               S::Progress_Rank::Rank2,
                               S::Progress_Rank::Rank3,
                               S::Progress_Rank::Rank4,
                               S::Progress_Rank::Rank5,
                               S::Progress_Rank::Rank6})
        EXPECT_NE(term(), "") << term.key;
}

TEST_F(Localization, TimesDropTheirLargestUnits) {
    using namespace FormattingUtils;
    // Seconds and hundredths, cut off and not rounded: 7.256 gives 25 hundredths.
    EXPECT_EQ(SecondsToMissionTime(7.256f), "07:25");
    // The float nearest to 0.29 lies just below it, so a careless cut after multiplying by 100
    // could give 28.
    EXPECT_EQ(SecondsToMissionTime(0.29f), "00:29");
    // The whole minute is dropped and 5.5 seconds remain.
    EXPECT_EQ(SecondsToMissionTime(65.5f), "05:50");
    // 26 hours are a day and 2 hours; the day is dropped, and 61 seconds become 01:01.
    EXPECT_EQ(TimeLeft(WallClock::Now() + 26 * WallClock::TicksPerHour + 61 * WallClock::TicksPerSecond), "02:01:01");
    // Subtracting the present time from the smallest value would overflow, so the comparison has
    // to come before the difference.
    EXPECT_EQ(TimeLeft(INT64_MIN), TimeUp);
    EXPECT_EQ(GetLevelTitle(7) + GetLevelTitle(123), "Level 07Level 123");
    EXPECT_EQ(ReplaceCurrency("$5"), "<sprite index=5 tint=1>5");
}

}  // namespace

}  // namespace Brennik::Tolvik
