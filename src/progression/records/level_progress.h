#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/game_result_data.h"
#include "engine/core/reflection.h"
#include "progression/records/saved_time.h"

namespace Brennik::Tolvik {

/// What the player has done in one game mode of one level.
class GameModeProgressData {
public:
    explicit GameModeProgressData(std::string identifier = {}) : identifier(std::move(identifier)) {}

    const std::string& Identifier() const { return identifier; }
    bool IsCompleted() const { return starsCollected >= starsTotal; }
    int StarsCollected() const { return starsCollected; }
    int StarsRemaining() const { return Saturate(int64_t{starsTotal} - starsCollected); }
    int StarsTotal() const { return starsTotal; }
    int GamesCompleted() const { return gamesCompleted; }
    int GamesFlawless() const { return gamesFlawless; }

    /// It may go beyond the total, until that is set again.
    void CollectStars(int stars) { starsCollected = SaturatingAdd(starsCollected, stars); }
    void CollectResult(const GameResultData& result);
    /// Cuts the stars collected to fit.
    void SetStarsTotal(int stars);
    /// No game counts below nothing; a damaged or edited save may.
    void RepairCounts() {
        for (int* count : {&gamesCompleted, &gamesFlawless, &starsCollected, &starsTotal}) *count = std::max(*count, 0);
    }

private:
    std::string identifier;
    int gamesCompleted = 0;
    int gamesFlawless = 0;
    int starsCollected = 0;
    int starsTotal = 0;

    REFLECT_RECORD(identifier, gamesCompleted, gamesFlawless, starsCollected, starsTotal)
};

/// A level's game-mode records, in the order of its cards.
class GameModesData {
public:
    using Mode = std::shared_ptr<GameModeProgressData>;

    const std::vector<Mode>& All() const { return modes; }
    /// The one chosen for the next game; none at the start of a run.
    Mode Selected() const { return selected; }
    void Select(std::string_view identifier) { selected = GetGameMode(identifier); }
    /// Both give none when there is no such record.
    Mode GetGameMode(std::string_view identifier) const;
    Mode GetGameModeByIndex(int index) const;

    int StarsCollected() const { return Sum(&GameModeProgressData::StarsCollected); }
    int StarsTotal() const { return Sum(&GameModeProgressData::StarsTotal); }
    bool HaveCompletedAnyGameMode() const { return Sum(&GameModeProgressData::GamesCompleted) > 0; }

    /// Keeps only these, and puts them into this order.
    void StripAllGameModesExcept(const std::vector<std::string>& valid);
    /// Sets what a mode is worth, adding its record if need be.
    void UpdateGameMode(const std::string& identifier, int stars);
    /// Books nothing for an unknown game mode.
    void CollectResult(const GameResultData& result);

private:
    int Sum(int (GameModeProgressData::*count)() const) const;

    std::vector<Mode> modes;
    Mode selected;

    REFLECT_RECORD(modes)
};

/// The player's way through one level: its stars, how many of them the star bar has revealed, and its hourglass.
class LevelProgressData {
public:
    explicit LevelProgressData(int identifier = 0) : level(identifier) {}

    int Identifier() const { return level; }
    bool IsCompleted() const { return isCompleted; }
    void Complete() { isCompleted = true; }
    /// Opens the last level again, so that there is always one to play.
    void ApplyFinalLevelFix();

    int StarsSeen() const { return starsSeen; }
    int StarsCollected() const { return gameModes.StarsCollected(); }
    int StarsTotal() const { return gameModes.StarsTotal(); }
    /// Whether stars are won but not yet revealed.
    bool HaveQueuedUnlocks() const { return starsSeen < StarsCollected(); }
    void UpdateStarsSeen(int stars) { starsSeen = stars; }
    /// No game counts below nothing; a damaged or edited save may.
    void RepairCounts() {
        starsSeen = std::max(starsSeen, 0);
        for (const auto& mode : gameModes.All()) mode->RepairCounts();
    }

    GameModesData& GameModes() { return gameModes; }
    const GameModesData& GameModes() const { return gameModes; }
    void SelectGameMode(std::string_view identifier) { gameModes.Select(identifier); }
    void CollectResult(const GameResultData& result) { gameModes.CollectResult(result); }
    /// Not saved: counted anew from the stars seen in every run.
    int UnlockedGameModes() const { return unlockedGameModes; }
    void UnlockNextGameMode() { ++unlockedGameModes; }

    bool IsDeadlineSet() const { return deadline > 0; }
    /// In local ticks; now, when it isn't set.
    int64_t Deadline() const { return IsDeadlineSet() ? SavedTime::Clamp(deadline) : WallClock::Now(); }
    bool IsTimeUp() const { return IsDeadlineSet() && WallClock::Now() > deadline; }
    void SetDeadline(int64_t ticks) { deadline = ticks; }
    /// Turns the hourglass over: the deadline is this level's waiting time from now.
    void StartDeadline();
    /// The same, unless it is already set.
    void ValidateDeadline();

private:
    int level;
    int starsSeen = 0;
    bool isCompleted = false;
    GameModesData gameModes;
    int64_t deadline = SavedTime::NotSet;
    int unlockedGameModes = 0;

    REFLECT_RECORD(level, starsSeen, isCompleted, gameModes, deadline)
};

}  // namespace Brennik::Tolvik
