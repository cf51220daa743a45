/*
 * Checks the rules for player names and country codes, and the masking of unwanted words. A name
 * is first judged and then repaired, and the repaired text is compared as well, since repairing
 * can leave a name that still isn't valid, such as "A".
 */
#include "platform/names/name_validation_service.h"
#include "platform/names/naming_utils.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

using Names = WorldTest;

TEST_F(Names, TheRulesJudgeAndRepair) {
    // 24 characters is the most a name may have. With 23 letters, a space and "b", the cut at 24
    // leaves a space at the end, which must go too, so 23 letters remain.
    const std::string longest(24, 'a');
    const struct {
        std::string name;
        bool valid;
        std::string fixed;
    } cases[] = {
        {"Al", true, "Al"},
        {"A", false, "A"},
        {"Åsa 日本語!", true, "Åsa 日本語!"},
        {" Al ", true, "Al"},
        {"   ", false, ""},
        {"A  \t  B", false, "A B"},
        {"<b>Al$😀𝐀", false, "bAl"},
        {"Al\xff", false, "Al"},
        {longest, true, longest},
        {longest + "b", false, longest},
        {longest.substr(1) + " b", false, longest.substr(1)},
    };
    for (const auto& [name, valid, fixed] : cases) {
        EXPECT_EQ(NamingUtils::IsValidName(name), valid) << name;
        EXPECT_EQ(NamingUtils::FixInvalidName(name), fixed);
    }
    // The fallback is used when the repair leaves nothing.
    EXPECT_EQ(NamingUtils::FixInvalidName("$", "???"), "???");
    EXPECT_EQ(CountryUtils::FixInvalidCountry("se"), "se");
    for (const char* code : {"", "S", "SWE", "S-", ".."}) EXPECT_EQ(CountryUtils::FixInvalidCountry(code), "00");
}

TEST_F(Names, OnlyTheFullModeMasksAndItSparesHarmlessNames) {
    const NameValidationService service;
    for (const auto& [name, fixed] : {std::pair<std::string, std::string>("Cassidy Dickens", "Cassidy Dickens"),
                                      {"Agent 455", "Agent 455"},
                                      {"Mr.Itchy", "Mr.Itchy"},
                                      {"Åke SH1T!", "Åke ****!"},
                                      {"xBastardx", "x*******x"},
                                      {"see www.spam.com", "see ************"},
                                      {"Hey!!!!", "Hey****"}}) {
        EXPECT_TRUE(service.IsValidText(name, ValidationMode::Simple)) << name;
        EXPECT_EQ(service.IsValidText(name, ValidationMode::Full), name == fixed) << name;
        EXPECT_EQ(service.FixInvalidText(name, ValidationMode::Full), fixed);
        // Masked text must pass the same check, or it would be refused when it is judged again.
        EXPECT_TRUE(service.IsValidText(fixed, ValidationMode::Full)) << fixed;
    }
}

}  // namespace

}  // namespace Brennik::Tolvik
