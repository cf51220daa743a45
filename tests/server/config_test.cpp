#include "server/config.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"

namespace Brennik::Server {

namespace {

Config LoadConfig(const std::string& yaml) {
    const TemporaryFolder folder;
    const Path file = folder.GetPath() / "server.yaml";
    Files::Write(file, yaml);
    return Config::Load(file.string());
}

TEST(ServerConfig, TuningThatTheGameWouldRefuseStopsTheStart) {
    const Config config = LoadConfig(
        "tuning: {coin_reward_duel_win: 0, medkit_healing_threshold: 1, timer_countdown_time: [1, 2.5], "
        "languages: [en, de], environment: beta}");
    EXPECT_EQ(config.tuning["timer_countdown_time"].AsText(), "1,2.5");

    const std::pair<const char*, const char*> refused[] = {
        {"coin_reward_duel_win: -1000", "coin_reward_duel_win must lie within 0 to 100000, not -1000"},
        {"coin_reward_tournament_win: -100000", "coin_reward_tournament_win must lie within 0 to 100000"},
        {"timer_countdown_time: [1, -2]", "timer_countdown_time must lie within 0.01 to 8760, not -2"},
        {"medkit_healing_threshold: 1.5", "medkit_healing_threshold must lie within 0 to 1"},
        {"medkit_cost: lots", "medkit_cost takes numbers"},
    };
    for (const auto& [tuning, mistake] : refused) {
        try {
            LoadConfig(fmt::format("tuning:\n  {}\n", tuning));
            ADD_FAILURE() << tuning;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("server.yaml:2"), testing::HasSubstr(mistake)));
        }
    }
}

}  // namespace

}  // namespace Brennik::Server
