#include <gmock/gmock.h>

#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "platform/localization/formatting_utils.h"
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
