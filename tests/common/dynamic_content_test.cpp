/*
 * Feeds made-up remote configs to DynamicContent and checks which values it takes and which it
 * refuses. Each test places a FixedConfig in RemoteConfigLocator, calls FetchFromRemote and then
 * reads the getters, which must show either the new value or the one kept. The range tests also
 * walk the game's own table in online/tuning, so an entry added there is checked without a change
 * here.
 */
#include "common/dynamic_content.h"

#include "common/remote_config.h"
#include "common/tuning_records.h"
#include "engine/scene/content.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

struct FixedConfig : IRemoteConfig {
    explicit FixedConfig(std::string json) : json(std::move(json)) {}
    // Completes before it returns, so a test can read the new values right after FetchFromRemote.
    void Fetch(Completion onCompleted) override { onCompleted(ParseJson(json)); }

    std::string json;
};

using Tuning = WorldTest;

TEST_F(Tuning, SoundValuesReplaceTheDefaultsAndTheOthersAreIgnored) {
    int fetches = 0;
    DynamicContent::OnFetchedRemote.Add(this, [&] { ++fetches; });
    // This fetch comes before the test sets a service of its own. It still counts as one of the
    // two fetches expected below, and the time for level 7 stays at its default of 8.
    DynamicContent::FetchFromRemote();
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(7), 8);

    RemoteConfigLocator::SetService(std::make_shared<FixedConfig>(R"({
        "medkit_size": "big", "medkit_cost": 50, "medkit_time": "nan", "character_item_cost": 2000000000,
        "timer_countdown_time": " 0.5, 3 ", "rank_total_percentage": "", "matchmaking_offline_delay_time_seconds": "1",
        "languages": "en , de", "country": ["SE"], "environment": "beta"})"));
    DynamicContent::FetchFromRemote();

    EXPECT_EQ(fetches, 2);
    EXPECT_TRUE(HasLogged("remote config environment \"beta\""));
    // "big" is not a number, so the default stays, while the sound cost of 50 beside it is taken.
    // One bad value does not spoil the rest of the config.
    EXPECT_EQ(DynamicContent::MedkitSize(), 300);
    EXPECT_EQ(DynamicContent::MedkitCost(), 50);
    EXPECT_EQ(DynamicContent::MedkitTime(), 8);
    EXPECT_EQ(DynamicContent::GetAccumulatedSponkerPrice(4), 550);
    // The text " 0.5, 3 " becomes the list 0.5 and 3 despite its spaces. A level below the list
    // takes the first entry, and level 7, beyond its end, takes the last.
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(INT_MIN), 0.5f);
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(7), 3);
    EXPECT_EQ(DynamicContent::GetTotalPercentageForRank(11), 2);
    // The text "1" holds one value where this setting has several, and the search time stays at 5.
    EXPECT_EQ(DynamicContent::GetMatchmakingOfflineConfig().SearchDuration, 5);
    EXPECT_TRUE(DynamicContent::IsLanguageAvailable("de"));
    EXPECT_FALSE(DynamicContent::IsLanguageAvailable("sv"));
    // The country arrives as a list and not as a text, so it is ignored.
    EXPECT_EQ(DynamicContent::Country(), "00");
}

TEST_F(Tuning, AValueOutOfItsRangeIsRefusedAndTheDefaultKept) {
    // `read` fetches the setting as a float, whatever its own type, so that one loop can compare
    // all cases. `kept` is what it must still return after the refusal. In the list cases one bad
    // entry refuses the whole list: "50,101" leaves rank 2 at 76, though 50 alone would be in
    // range.
    const struct {
        const char* key;
        const char* value;
        float (*read)();
        float kept;
    } cases[] = {
        {"coin_reward_duel_win", "-1000", [] { return float(DynamicContent::CoinRewardDuelWin()); }, 2},
        {"coin_reward_tournament_win", "-100000", [] { return float(DynamicContent::CoinRewardTournamentWin()); }, 150},
        {"medkit_cost", "-5", [] { return float(DynamicContent::MedkitCost()); }, 200},
        {"medkit_size", "0", [] { return float(DynamicContent::MedkitSize()); }, 300},
        {"medkit_healing_threshold", "1.5", [] { return DynamicContent::MedkitHealingThreshold(); }, 0.93f},
        {"idle_bonus_big_reward_one", "-1",
         [] { return float(DynamicContent::GetIdleBonusBigRewardAmount(IdleBonusRewardType::CoinsSmall)); }, 500},
        {"timer_countdown_time", "2, -4", [] { return DynamicContent::GetTimerCountDownTimeForLevel(2); }, 4},
        {"rank_total_percentage", "50,101", [] { return float(DynamicContent::GetTotalPercentageForRank(2)); }, 76},
        {"ads_shop_gift_watch_limit", "-1", [] { return float(DynamicContent::GetAdsConfig().ShopGiftWatchLimit); },
         float(AdsConfig::Default().ShopGiftWatchLimit)},
        {"matchmaking_offline_delay_time_seconds", "1,-3",
         [] { return DynamicContent::GetMatchmakingOfflineConfig().HintDuration; },
         MatchmakingOfflineConfig::Default().HintDuration},
        {"database_max_timeout_seconds", "0", [] { return DynamicContent::DatabaseMaxTimeoutSeconds(); }, 10},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        RemoteConfigLocator::SetService(
            std::make_shared<FixedConfig>(fmt::format(R"({{"{}":"{}"}})", each.key, each.value)));
        DynamicContent::FetchFromRemote();
        // The message must quote the value as it was sent, so a list appears whole, as in "2, -4
        // is outside".
        EXPECT_TRUE(HasLogged(fmt::format("Ignored the remote value of {}: {} is outside", each.key, each.value)));
        EXPECT_EQ(each.read(), each.kept);
    }
    // The game's own values are sound by its own table.
    const Node& table = Content::Read("online/tuning");
    for (int i = 0; i < table.Size(); ++i) {
        const Node& entry = table.At(i);
        if (!entry.Has("range")) continue;  // a text
        const auto range = FromNode<std::array<double, 2>>(entry["range"]);
        EXPECT_LE(range[0], range[1]) << table.Keys()[i];
        const Node& value = entry["default"];
        // A single default is wrapped in a list of one, so both shapes go through the same check.
        // Null entries have no number to compare and are passed over.
        for (const Node& each : value.IsList() ? value.Items() : std::vector{value}) {
            if (!each.IsNull())
                EXPECT_TRUE(each.AsDouble() >= range[0] && each.AsDouble() <= range[1]) << table.Keys()[i];
        }
    }

    // Within range, the same keys take their values.
    RemoteConfigLocator::SetService(std::make_shared<FixedConfig>(R"({"coin_reward_duel_win":"0","medkit_size":1})"));
    // One value is sent as a text and the other as a bare number, and both forms must be accepted.
    DynamicContent::FetchFromRemote();
    EXPECT_EQ(DynamicContent::CoinRewardDuelWin(), 0);
    EXPECT_EQ(DynamicContent::MedkitSize(), 1);
}

TEST_F(Tuning, EachEndOfEachRangeIsWithinIt) {
    const Node& table = Content::Read("online/tuning");
    for (int i = 0; i < table.Size(); ++i) {
        const std::string& key = table.Keys()[i];
        const Node& entry = table.At(i);
        if (!entry.Has("range")) continue;  // a text
        // List shapes are told from single ones by the plural "s" at the end of their name, so a
        // new shape in the table must keep to this.
        const bool isList = entry["shape"].AsText().ends_with('s');
        const std::vector<Node>& range = entry["range"].Items();
        // The upper end goes first so that the lower one is what remains. Each fetch carries a
        // single key, so the checks after the loop also need a value to outlast later fetches that
        // do not mention it.
        for (const Node& end : {range.at(1), range.at(0)}) {
            // A list gets the end twice, since a setting such as the matchmaking times does not
            // accept a lone value.
            const std::string value = isList ? end.AsText() + "," + end.AsText() : end.AsText();
            RemoteConfigLocator::SetService(std::make_shared<FixedConfig>(fmt::format(R"({{"{}":"{}"}})", key, value)));
            DynamicContent::FetchFromRemote();
            EXPECT_FALSE(HasLogged("Ignored the remote value of " + key)) << key << " = " << value;
        }
    }
    // The lower ends came last.
    EXPECT_FLOAT_EQ(DynamicContent::GetRandomizedOpponentHealth(100), 1);
    EXPECT_EQ(DynamicContent::GetTimerCountDownTimeForLevel(2), 0.01f);
    EXPECT_EQ(DynamicContent::MedkitTime(), 0.5f);
    EXPECT_EQ(DynamicContent::MedkitCost(), 0);
}

}  // namespace

}  // namespace Brennik::Tolvik
