/*
 * Plays whole runs of the program against a server that the test starts itself; a script's own
 * checks decide the result through the exit code. Progress and score are written as save files
 * before the first run, so a script can go straight to a tournament. Every player has a data
 * folder of its own, so what one learns of another has to pass through the server, and the order
 * of the runs matters.
 */
#include "support/server_process.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

/// The game of a player who has duelled enough to meet others, in a data folder of its own.
class Veteran {
public:
    explicit Veteran(int score, std::string_view profile = R"({"name": "Bob", "hasUpdatedName": true})") {
        // The doubled braces are fmt's escape for literal ones. The one bare pair takes the
        // profile, which has to be valid JSON itself.
        Save("PlayerProgressStorage", fmt::format(R"({{"sessions": 2, "profile": {},
            "onboarding": {{"state": 2, "isFirstBotTournamentCompleted": true}},
            "levels": [{{"level": 1, "starsSeen": 2, "gameModes": {{"modes": [
                {{"identifier": "tournament", "starsCollected": 2, "starsTotal": 12}}]}}}}]}})",
                                                  profile));
        Save("MatchmakingStorage",
             fmt::format(R"({{"playerStats": {{"score": {}, "recordingCount": 100, "hitRate": 0.4}}}})", score));
    }

    void Play(const ServerProcess& server, std::string_view script) const {
        const ProgramRun run =
            RunPlaytest({"--data-dir", folder.GetPath(), "--server", server.Url(), "--scene", "Application"}, script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }

private:
    void Save(std::string_view store, std::string_view json) const {
        Files::Write(folder.GetPath() / fmt::format("{}-{:032}.json", store, 0), json);
    }

    TemporaryFolder folder;
};

TEST(OnlineGame, OnePlayerMeetsAnotherByNameAndFlag) {
    const ServerProcess server;
    // An empty profile has no name yet, so this run chooses the name and the flag. It has to get
    // as far as the duel before the second player starts.
    Veteran(450, "{}").Play(server, R"(
        play Tournament
        until button "Flag"
        tap "Name"
        type "Calamity Ada"
        tap "Flag"
        until button "AR"
        tap "AR"
        until button "Confirm"
        tap "Confirm"
        until state DuelPreDuellingState
    )");
    // Autoplay goes on fighting until the first player's name turns up, since other opponents may
    // come first.
    Veteran(1000).Play(server, R"(
        play Tournament
        autoplay expert
        until text "Calamity Ada" within 400
        expect picture flags/AR
    )");
}

TEST(OnlineGame, TheServersTuningSetsThePriceOfACharacter) {
    // The temporary server lives until the end of the whole statement, and so outlasts the run
    // that talks to it.
    Veteran(600).Play(ServerProcess("tuning: {character_base_cost: 4321}"), R"(
        until button "Sponkler"
        tap "Sponkler"
        until button "SponklerCharacters"
        tap "SponklerCharacters"
        until text "4321" within 5
    )");
}

TEST(OnlineGame_Slow, ADeadServerCostsATimeOutAtMost) {
    // The longest wait is a request's 5 s, and then the search that any offline player sits through.
    constexpr std::string_view Script = R"(
        until button "Armory" within 3
        play Tournament
        until state DuelMatchmakingState
        until not state DuelMatchmakingState within 15
        until state DuelPreDuellingState
    )";
    ServerProcess server;
    const Veteran signedIn(600);
    signedIn.Play(server, Script);

    // The frozen server is met by a player who has been online before and by one with a fresh
    // folder, as the two start from different saves.
    server.Freeze();
    signedIn.Play(server, Script);
    Veteran(600).Play(server, Script);
    server.Kill();
    signedIn.Play(server, Script);
}

}  // namespace
}  // namespace Brennik
