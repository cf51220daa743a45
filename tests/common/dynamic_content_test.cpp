#include "common/dynamic_content.h"

#include "common/remote_config.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

struct FixedConfig : IRemoteConfig {
    explicit FixedConfig(std::string json) : json(std::move(json)) {}
    void Fetch(Completion onCompleted) override { onCompleted(ParseJson(json)); }

    std::string json;
};

using Tuning = WorldTest;

TEST_F(Tuning, SoundValuesReplaceTheDefaultsAndTheOthersAreIgnored) {
    int fetches = 0;
    DynamicContent::OnFetchedRemote.Add(this, [&] { ++fetches; });
    DynamicContent::FetchFromRemote();
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(7), 8);

    RemoteConfigLocator::SetService(std::make_shared<FixedConfig>(R"({
        "medkit_size": "big", "medkit_cost": 50, "medkit_time": "nan", "character_item_cost": 2000000000,
        "timer_countdown_time": " 0.5, 3 ", "rank_total_percentage": "", "matchmaking_offline_delay_time_seconds": "1",
        "languages": "en , de", "country": ["SE"], "environment": "beta"})"));
    DynamicContent::FetchFromRemote();

    EXPECT_EQ(fetches, 2);
    EXPECT_TRUE(HasLogged("remote config environment \"beta\""));
    EXPECT_EQ(DynamicContent::MedkitSize(), 300);
    EXPECT_EQ(DynamicContent::MedkitCost(), 50);
    EXPECT_EQ(DynamicContent::MedkitTime(), 8);
    EXPECT_EQ(DynamicContent::GetAccumulatedSponkerPrice(4), INT_MAX);
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(INT_MIN), 0.5f);
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(7), 3);
    EXPECT_EQ(DynamicContent::GetTotalPercentageForRank(11), 2);
    EXPECT_EQ(DynamicContent::GetMatchmakingOfflineConfig().SearchDuration, 5);
    EXPECT_TRUE(DynamicContent::IsLanguageAvailable("de"));
    EXPECT_FALSE(DynamicContent::IsLanguageAvailable("sv"));
    EXPECT_EQ(DynamicContent::Country(), "00");
}

}  // namespace

}  // namespace Brennik::Tolvik
