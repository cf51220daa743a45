#include "modes/duel/hosted_duel.h"

namespace Brennik::Tolvik {
namespace {

using DuelTournament = HostedDuelTest;

TEST_F(DuelTournament, SixWinsPayTheCrownOnceAndLeaveNothingBehind) {
    const GameModesData::Mode card = progress.CurrentLevel()->GameModes().Selected();
    card->SetStarsTotal(4);
    Begin();
    std::vector<int> objects;
    for (int round = 0; round < 6; ++round) {
        RunTo("DuelPrepareOpponentState");
        RunSeconds(1);
        EXPECT_EQ(std::ranges::count(Probe::Take().texts, std::to_string(64 >> round)), 2) << "the count and its plate";
        EXPECT_EQ(Shows("THE FINAL"), round == 5);
        objects.push_back(Scenes::ObjectCount());
        WinRound();
    }
    EXPECT_EQ(objects[5], objects[2]);

    Press("Retry");
    RunTo("DuelTearDownState");
    EXPECT_EQ(events, "retry end ");
    EXPECT_EQ(reward.value().Coins(), 0);
    EXPECT_EQ(Coins(), 200 + 6 * 2 + 150 + 150 + 100);  // rounds, tournament, new character, last star
    EXPECT_EQ(card->StarsCollected(), 4);
    EXPECT_EQ(progress.Collectables()->GetValue(CollectableTypes::Crowns), 1);
    EXPECT_EQ(progress.Collectables()->TournamentWinners(), std::vector{Sponkler::Default});
    EXPECT_EQ(progress.Gameplay()->DuelsPlayed(), 6);
}

TEST_F(DuelTournament, ADefeatKeepsItsStarsAndLeadsANewPlayerToTheFirstUnlock) {
    machine->Communication()->OnReward.Add(
        this, [this](GameResultData&) { progress.Onboarding()->SetState(OnboardingState::OnboardingCompleted); });
    Begin();
    WinRound();
    WinRound();
    Draw();
    Duel().Player->DrainHealth();

    ASSERT_TRUE(RunUntil([] { return FindButton("Starbar").has_value(); }, 30));
    EXPECT_FALSE(FindButton("Retry"));
    Press("Starbar");
    RunTo("DuelTearDownState");
    EXPECT_EQ(events, "end ");
    EXPECT_EQ(reward.value().stars, 2);
    EXPECT_EQ(reward.value().crowns, 0);
    EXPECT_EQ(Coins(), 204);
}

}  // namespace
}  // namespace Brennik::Tolvik
