/*
 * Simulated tournaments go into the matchmaking service as stats, and the tests then look at the
 * mode, the rank, the published ratings and the six opponents a search returns. The service works
 * on a fake database and a progress store that belong to the fixture, so it can be torn down and
 * rebuilt in mid-test over the same data. A listener notes the search states, which Find clears
 * before it searches.
 */
#include "bots/skill/player_recorder.h"
#include "engine/device/host.h"
#include "online/matchmaking/matchmaking_service.h"
#include "online/matchmaking/preset_stubs.h"
#include "platform/names/naming_utils.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using enum MatchmakingMode;
using enum MatchmakingSearchState;

// Answers a query after the set delay with the whole of players, whatever range and count were
// asked for.
struct FakeDatabase : DatabaseServiceStub {
    Routine GetPlayerDataAsyncWithTimeout(IntRangeValue, int, OnPlayers onPlayers) override {
        co_await RealSeconds(delay);
        onPlayers(players);
    }
    void SetPlayerDataAsync(const Player& player, OnComplete) override { published.push_back(player); }

    Players players;
    float delay = 0;
    std::vector<Player> published;
};

class Matchmaking : public WorldTest {
protected:
    Matchmaking() {
        progress.Validate();
        progress.Onboarding()->CompleteFirstBotTournament();
        Restart();
    }

    // emplace destroys the old service before it builds the new one, and the listener goes with
    // it, so it has to be added again each time.
    void Restart() {
        service.emplace(context, LoadAsset<MatchmakingPreset>("online/matchmaking"), &database, &progress);
        service->OnSearchStateChanged.Add(this, [this](MatchmakingSearchState state) { states.push_back(state); });
    }

    /// Ten shots a round.
    void PlayTournament(int hits, float aimSpeed, int wins) {
        // One lost match follows the wins unless all six are won: 4 wins make 5 matches, 6 wins
        // make 6.
        const int matches = std::min(wins + 1, 6);
        PlayerStatsCalculator calculator;
        for (int round = 0; round < matches; ++round) {
            // hits must be at least 1, since one hit goes to the second slot and the rest to the
            // third: 8 hits give 1 and 7, and a hit rate of 8 / 10.
            calculator.AddRecording({true, 0.4f, 10, {aimSpeed}, {0, 1, hits - 1}});
        }
        service->UpdateStats(calculator.ComputePlayerStats(), wins, matches);
        service->CommitDataChanges();
    }

    std::vector<PlayerStats> Find(MatchmakingMode mode) {
        std::vector<PlayerStats> found;
        states.clear();
        const RoutineHandle search = Start(
            service->FindDiradCandidates(mode, 6, [&](const PlayerStatsCollection& all) { found = all.AllPresets(); }));
        EXPECT_TRUE(RunUntil([&] { return !search.IsRunning(); }, 20));
        EXPECT_EQ(found.size(), 6);
        return found;
    }

    static void ExpectPlayable(const PlayerStats& bot) {
        EXPECT_TRUE(FloatRangeValue(0.01f, 1).IsValueInRange(bot.hitRate)) << bot.ToString();
        EXPECT_TRUE(FloatRangeValue(0.1f, 10).IsValueInRange(bot.aimSpeed.firstShot)) << bot.ToString();
        EXPECT_NE(bot.hitDistribution.GetWeightedRandomBodyPartType(), HitArea::Unspecified);
        EXPECT_TRUE(IsNamed(bot.rank) && CountryUtils::IsValidCountry(bot.country));
        EXPECT_TRUE(!bot.name.empty() && bot.name.find('<') == std::string::npos) << bot.name;
    }

    Ref<Component> context = Object::Create("Context")->AddComponent<Component>();
    PlayerProgressStorage progress;
    FakeDatabase database;
    // Declared after the context, progress and database that it is given, so that it is destroyed
    // before them.
    std::optional<MatchmakingService> service;
    std::vector<MatchmakingSearchState> states;
};

TEST_F(Matchmaking, AStrongPlayerGoesThroughEveryModeAndRankAcrossRestarts) {
    std::vector modes{service->ResolveMatchmakingMode()};
    for (int tournament = 0; tournament < 60; ++tournament) {
        PlayTournament(8, 2.2f, tournament % 3 == 0 ? 4 : 6);
        // The tournament has been committed by now, so the new service must carry on from what was
        // stored.
        if (tournament % 7 == 0) Restart();
        // Only changes are noted, so the three modes expected below also show that none is left
        // and entered again.
        if (modes.back() != service->ResolveMatchmakingMode()) modes.push_back(service->ResolveMatchmakingMode());
    }
    EXPECT_EQ(modes, (std::vector{HardcodedBots, AgainstSelf, OnlinePlay}));
    EXPECT_EQ(service->GetRankProgress().rank, Rank::Rank10);
    EXPECT_NEAR(service->GetStats().hitRate, 0.8f, 1e-4f);
    ASSERT_FALSE(database.published.empty());
    EXPECT_EQ(database.published.back().rating, int(service->GetStats().score));
    EXPECT_FALSE(HasLogged("does not add up"));
}

TEST_F(Matchmaking, AWeakPlayerStaysPutAndMeetsOpponentsOfTheirOwnLevel) {
    for (int tournament = 0; tournament < 40; ++tournament) PlayTournament(2, 0.7f, tournament % 3);
    EXPECT_EQ(service->GetRankProgress().rank, Rank::Rank0);
    const std::vector<PlayerStats> bots = Find(AgainstSelf);
    EXPECT_TRUE(std::ranges::is_sorted(bots, {}, &PlayerStats::score));
    EXPECT_LT(bots.front().hitRate, 0.15f);
    EXPECT_GT(bots.back().hitRate, bots.front().hitRate);
    // The player hits 2 of 10, a rate of 0.2, so even the best of these bots stays below it.
    EXPECT_LT(bots.back().hitRate, 0.2f);
    EXPECT_TRUE(states.empty());
    std::ranges::for_each(bots, ExpectPlayable);
}

TEST_F(Matchmaking, HostileRecordsBecomePlayableBotsAndPlayedOnesGiveWay) {
    PlayTournament(5, 1.5f, 6);
    const int rating = int(service->GetStats().score * 0.4f);
    const float nan = std::nanf("");
    const std::vector<Player> hostile{
        {"<size=999><b>", "<>", 99, 11, INT_MAX, rating, -5, {nan, nan, {nan, 0, 0, 0, 0}}},
        {"", "", -1, -1, -1, rating, 0, {1e30f, 0, {}}},
        {std::string(5000, 'x'), "SWE", 0, INT_MIN, 0, rating, 1, {-1, -1, {2, -1, 0, 0, 0}}},
        {"\xff\xfe\n", "se", 0, 3, 0, rating, 1, {0.5f, INFINITY, {0, 0, 0, 0, 0, 1}}},
    };
    // Four records repeated three times under the keys 0 to 11 make 12 candidates, just enough for
    // two searches of six. If the second search returned a bot already played, met would end up
    // with fewer than 12 identifiers.
    for (int i = 0; i < 12; ++i) database.players[std::to_string(i)] = hostile[i % hostile.size()];

    std::set<std::string> met;
    for (int tournament = 0; tournament < 2; ++tournament) {
        PlayerStatsCollection collection;
        collection.SetPresets(Find(OnlinePlay));
        for (const PlayerStats& bot : collection.AllPresets()) {
            ExpectPlayable(bot);
            met.insert(bot.identifier);
        }
        service->RemovePlayedDiradCandidates(OnlinePlay, collection, 6);
    }
    EXPECT_EQ(met.size(), 12);
}

TEST_F(Matchmaking, ASlowAbortedOrOfflineSearchStillEndsWithOpponents) {
    PlayTournament(5, 1.5f, 6);
    database.delay = 3;
    // No players were put into the database, so the six opponents must come from somewhere else
    // even when it answers.
    Find(OnlinePlay);
    EXPECT_EQ(states, (std::vector{Searching, StillSearching, None}));

    database.delay = 1000;
    // The abort falls two seconds into the search below, while the database is still far from
    // answering. A coroutine lambda reads its captures from the closure, a temporary here, hence
    // the wrapper.
    Start(WithCaptures([&]() -> Routine {
        co_await RealSeconds(2);
        context->StopAllRoutines();
    }));
    Find(OnlinePlay);

    Device::SetReachable(false);
    const float start = Time::RealNow();
    Find(OnlinePlay);
    Device::SetReachable(true);
    EXPECT_EQ(states, (std::vector{Searching, StillSearching, HintOffline, None}));
    EXPECT_NEAR(Time::RealNow() - start, 8, 0.1f);
}

TEST_F(Matchmaking, OnTheStubPresetsNobodyMovesAndEveryTournamentIsPublished) {
    const MatchmakingPresetStub preset;
    service.emplace(context, &preset, &database, &progress);
    for (int i = 0; i < 5; ++i) PlayTournament(6, 3, 6);
    EXPECT_EQ(service->ResolveMatchmakingMode(), HardcodedBots);
    EXPECT_EQ(service->GetRankProgress().rank, Rank::Rank0);
    EXPECT_EQ(database.published.size(), 5);
    for (const PlayerStats& bot : Find(AgainstSelf)) ExpectPlayable(bot);
    // The service was given a pointer to the local preset, so it has to go before the preset does.
    service.reset();
}

TEST_F(Matchmaking, ADamagedStoreIsRepairedAndGivesNoNaN) {
    Files::Write(Files::DataFolder() / ("MatchmakingStorage-" + Device::Identifier() + ".json"),
                 R"({"playerStats":{"hitRate":0.4,"aimSpeed":{"firstShot":2},"score":0,"recordingCount":2147483647,)"
                 R"("hitDistribution":{"distributions":[{"type":2,"value":1}]}},"rankProgress":{"rank":11}})");
    // The constructor has already built a service, so a new one is needed to take in the file
    // written above. Rank 11 is one past the last rank and has to come back as Rank10.
    Restart();
    EXPECT_EQ(service->GetRankProgress().rank, Rank::Rank10);
    std::ranges::for_each(Find(OnlinePlay), ExpectPlayable);
    for (int tournament = 0; tournament < 2; ++tournament) PlayTournament(5, 1.5f, 6);
    EXPECT_GT(service->GetStats().hitDistribution.GetHits(HitArea::Head), 0);
}

}  // namespace
}  // namespace Brennik::Tolvik
