#include <gmock/gmock.h>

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
    EXPECT_EQ(GetTranslation("Both") + GetTranslation("English") + GetOptionalTranslation("Extra"), "zweione");
    EXPECT_THAT(TakeFailures(), ElementsAre());
    EXPECT_EQ(GetTranslation("Nothing"), "");
    EXPECT_EQ(TakeFailures().size(), 1u);
}

TEST_F(Localization, TheLanguageIsRememberedAndAnUnknownOneIsIgnored) {
    int changes = 0;
    OnLanguageChanged.Add(this, [&] { ++changes; });
    SetLanguage("de");
    SetLanguage("../palette");
    World::Reset();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(GetLanguages().front().name, "English");
    EXPECT_EQ(GetLanguages().at(GetSelectedLanguageIndex()).name, "Deutsch");
}

TEST_F(Localization, ValuesAreFilledInOnceEvenWhenTheyLookLikeMarkers) {
    struct Player : ITextParameterSource {
        std::string GetParameterValue(std::string_view name) const override { return name == "NAME" ? "{NAME}!" : ""; }
    } player;
    Content::AddText("text/en", R"(Line: "} {1} {0} {2} {NAME}{OTHER} {")");
    EXPECT_EQ(GetTranslation("Line", {"{1}", "b"}), "} b {1} {2} {NAME}{OTHER} {");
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
    EXPECT_THAT(GetHardcodedBots(1), ElementsAre("Ann", "Bob"));
    EXPECT_THAT(GetHardcodedBots(3), ElementsAre("PRACTICE BOT 1", "PRACTICE BOT 2", "PRACTICE BOT 3"));
    EXPECT_THAT(GetAgainstSelfBots(3), testing::AnyOf(ElementsAre("Cy", "Di", "Cy"), ElementsAre("Di", "Cy", "Di")));
}

// The baking checks that every language has each English term; this, that English has each term of the catalogue.
TEST_F(Localization, EveryTermOfTheCatalogueHasAText) {
    namespace S = ScriptLocalization;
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
    EXPECT_EQ(SecondsToMissionTime(7.256f), "07:25");
    EXPECT_EQ(SecondsToMissionTime(0.29f), "00:29");
    EXPECT_EQ(SecondsToMissionTime(65.5f), "05:50");
    EXPECT_EQ(TimeLeft(WallClock::Now() + 26 * WallClock::TicksPerHour + 61 * WallClock::TicksPerSecond), "02:01:01");
    EXPECT_EQ(TimeLeft(INT64_MIN), TimeUp);
    EXPECT_EQ(GetLevelTitle(7) + GetLevelTitle(123), "Level 07Level 123");
    EXPECT_EQ(ReplaceCurrency("$5"), "<sprite index=5 tint=1>5");
}

}  // namespace

}  // namespace Brennik::Tolvik
