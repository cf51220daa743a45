/*
 * Runs the program on the missions named by the cards, with an automatic player that once tries to
 * win and once tries to spoil the game. The entries are gathered from the card files when the
 * tests are registered. For each one the playtest gets the level and the weapon as settings and
 * prints its outcome as JSON, which the test reads. A last test holds the same entries against the
 * content list, so that a mission on no card is noticed.
 */
#include <set>

#include "engine/core/strings.h"
#include "engine/scene/content.h"
#include "modes/skillshot/missions/mission_level.h"
#include "platform/localization/game_localization.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

struct Entry {
    std::string level;
    std::string weapon;
    bool isSuper = false;
};

// GoogleTest finds this function through the argument's type and uses it when it prints the
// parameter.
void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.level; }

/// Read from the sources, since there is no world yet when tests are listed.
std::vector<Entry> MissionsOfAllCards() {
    std::map<std::string, Entry> entries;
    for (const auto& file : std::filesystem::directory_iterator(ProjectPath("content/missions/cards"))) {
        const Node card = ParseYaml(Files::Read(file.path()).value(), "a card");
        const bool isSuper = card.Has("mode") && card.Find("mode")->AsText() == "SuperSkillshot";
        for (const Node& level : ListItems(*card.Find("missionLevels"))) {
            const Entry entry{level.AsText(), card.Find("weapon")->AsText(), isSuper};
            // A level that several cards play with the same weapon is kept once. The map also
            // sorts the entries, so their order does not depend on the order of the directory.
            entries[entry.level + entry.weapon] = entry;
        }
    }
    std::vector<Entry> list;
    for (const auto& [key, entry] : entries) list.push_back(entry);
    return list;
}

std::string NameOfEntry(const testing::TestParamInfo<Entry>& entry) {
    // Test names may hold only letters, digits and underscores, so "missions/a/b" with "weapons/c"
    // becomes "a_b_c".
    const std::string level = ReplaceAll(ReplaceAll(entry.param.level, "missions/", ""), "/", "_");
    return level + "_" + Path(entry.param.weapon).filename().string();
}

class Mission : public WorldTest, public testing::WithParamInterface<Entry> {
protected:
    static Ref<MissionInfo> Rules() { return Template::Load(GetParam().level)->GetComponent<SkeetLevel>()->Mission(); }

    static Node PlayAs(std::string_view player) {
        const ProgramRun run =
            RunPlaytest({"--scene", "Skeet", "--set", "SponklerMissionAsset.missionLevels=[" + GetParam().level + "]",
                         "--set", "SponklerMissionAsset.weapon=" + GetParam().weapon},
                        fmt::format("autoplay {}\noutcome\nexpect not overflow\nwait 3", player));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ParseJson(run.out).value();
    }
};

TEST_P(Mission, IsWonWithAllItsStars) {
    EXPECT_NE(GameLocalization::GetOptionalTranslation(Rules()->Term()), "") << "no term " << Rules()->Term();
    const Node outcome = PlayAs("expert");
    const std::string result = outcome.Find("result")->AsText();
    // Running out of time or shots can still leave a mission with its full stars, so Expired
    // passes too, except on SuperSkillshot cards.
    EXPECT_TRUE(result == "Success" || (result == "Expired" && !GetParam().isSuper)) << ToJsonText(outcome);
    EXPECT_EQ(outcome.Find("stars")->AsInt64(), Rules()->StarsTotal()) << ToJsonText(outcome);
}

TEST_P(Mission, IsLostOrRunsOutIfItCan) {
    // With neither a failure nor an expiry condition the mission cannot be lost, so there is
    // nothing to play.
    if (Rules()->failure.conditions.empty() && Rules()->expires.conditions.empty()) return;
    const Node outcome = PlayAs("spoilsport");
    const std::string result = outcome.Find("result")->AsText();
    EXPECT_TRUE(result == "Failed" || result == "Expired") << ToJsonText(outcome);
    // An expiry counts as a loss only by a missing star, which a mission without stars cannot
    // show.
    if (result == "Expired" && Rules()->StarsTotal() > 0) {
        EXPECT_LT(outcome.Find("stars")->AsInt64(), Rules()->StarsTotal()) << ToJsonText(outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(Slow, Mission, testing::ValuesIn(MissionsOfAllCards()), NameOfEntry);

using Cards = WorldTest;

TEST_F(Cards, HoldEveryMission) {
    std::set<std::string> played;
    for (const Entry& entry : MissionsOfAllCards()) played.insert(entry.level);
    for (const std::string& file : Content::List("missions")) {
        // Cards only list missions, and the kit holds parts that levels extend, so neither has to
        // be on a card.
        if (file.starts_with("missions/cards/") || file.find("/kit/") != std::string::npos) continue;
        EXPECT_TRUE(played.contains(file)) << file;
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
