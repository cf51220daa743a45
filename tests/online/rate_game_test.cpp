/*
 * Walks the rating prompt through its conditions by moving a settable clock, the stars seen and
 * the number of Init calls, and answers it by clicking its buttons. Asks both tests and acts: a
 * prompt that appears is answered at once, which changes what later calls return.
 */
#include "online/rating/rate_game.h"

#include "engine/canvas/button.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

class RatePrompt : public WorldTest {
protected:
    /// Whether the game asks now; if so, it gets this answer.
    bool Asks(std::string_view answer = "Postpone") {
        RateGame::ShowBasedOnProgress(progress);
        const Ref<Object> button = Scenes::FindObject(answer);
        if (!button) return false;
        button->GetComponent<Button>()->OnClick();
        RunFrames();
        return true;
    }

    static void PassHours(int hours) { WallClock::Set(WallClock::Now() + hours * WallClock::TicksPerHour); }

    PlayerProgressStorage progress;
};

TEST_F(RatePrompt, WaitsForProgressStartsAndTimeAndStopsOnceRated) {
    progress.Validate();
    for (const int level : {1, 2}) progress.SelectLevelByIdentifier(progress.GetLevelProgress(level)->Identifier());
    progress.CurrentLevel()->UpdateStarsSeen(15);
    RateGame::Init();
    PassHours(25);
    EXPECT_FALSE(Asks());
    RateGame::Init();
    RateGame::Init();
    EXPECT_FALSE(Asks());
    PassHours(1);
    // Starts and time are met from here on, so only the star count, 14 against 15, decides.
    progress.CurrentLevel()->UpdateStarsSeen(14);
    EXPECT_FALSE(Asks());
    progress.CurrentLevel()->UpdateStarsSeen(15);
    EXPECT_TRUE(Asks());
    EXPECT_FALSE(Asks());
    PassHours(73);
    EXPECT_TRUE(Asks("Rate"));
    PassHours(1000);
    EXPECT_FALSE(Asks());
}

}  // namespace
}  // namespace Brennik::Tolvik
