/*
 * Books game results and stars per game mode, and runs the level's deadline. A result goes from
 * the level to its GameModesData, which finds the mode by identifier and lets it add the stars and
 * games. Level totals are summed from the modes on each call, so they need no updating.
 */
#include "progression/records/level_progress.h"

#include "common/dynamic_content.h"

namespace Brennik::Tolvik {

void GameModeProgressData::CollectResult(const GameResultData& result) {
    CollectStars(result.stars);
    Increment(gamesCompleted);
    if (result.flawless) Increment(gamesFlawless);
}

void GameModeProgressData::SetStarsTotal(int stars) {
    starsTotal = stars;
    // Lowering the total to 6 cuts 8 collected stars to 6. The outer max keeps the count from
    // going negative when the total is.
    starsCollected = std::max(0, std::min(starsCollected, stars));
}

GameModesData::Mode GameModesData::GetGameMode(std::string_view identifier) const {
    const auto found = std::ranges::find(modes, identifier, &GameModeProgressData::Identifier);
    return found == modes.end() ? nullptr : *found;
}

GameModesData::Mode GameModesData::GetGameModeByIndex(int index) const {
    return index >= 0 && index < int(modes.size()) ? modes[index] : nullptr;
}

void GameModesData::StripAllGameModesExcept(const std::vector<std::string>& valid) {
    std::vector<Mode> kept;
    for (const std::string& identifier : valid) {
        // The record itself moves to the new list, so its counts survive; identifiers without a
        // record are skipped.
        if (Mode mode = GetGameMode(identifier)) kept.push_back(std::move(mode));
    }
    modes = std::move(kept);
}

void GameModesData::UpdateGameMode(const std::string& identifier, int stars) {
    Mode mode = GetGameMode(identifier);
    // The list and the local pointer share the new record, so the total set below lands in the
    // list.
    if (!mode) mode = modes.emplace_back(std::make_shared<GameModeProgressData>(identifier));
    mode->SetStarsTotal(stars);
}

void GameModesData::CollectResult(const GameResultData& result) {
    if (const Mode mode = GetGameMode(result.gameModeIdentifier)) mode->CollectResult(result);
}

int GameModesData::Sum(int (GameModeProgressData::*count)() const) const {
    // Summed in 64 bits, so that the total can't overflow before it is cut to the range of int.
    int64_t sum = 0;
    for (const Mode& mode : modes) sum += (*mode.*count)();
    return Saturate(sum);
}

void LevelProgressData::ApplyFinalLevelFix() {
    deadline = SavedTime::NotSet;
    isCompleted = false;
}

void LevelProgressData::StartDeadline() {
    deadline = SavedTime::AddHours(WallClock::Now(), DynamicContent::GetTimerCountDownTimeForLevel(level));
}

void LevelProgressData::ValidateDeadline() {
    // A deadline that has passed still counts as set, so this doesn't extend it.
    if (!IsDeadlineSet()) StartDeadline();
}

}  // namespace Brennik::Tolvik
