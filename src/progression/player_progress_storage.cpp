/*
 * Loads, mends, changes and writes the player's saved progress. `Validate` comes first, because
 * its load replaces the records; `ValidateLevels` then fits the level records to the campaign and
 * chooses the current level again. After that, results are booked into the shared records in
 * memory, and `Save` writes them. Each save compares its outcome with the last one, so that only a
 * change is told to the player and to the listeners of `SavingChanged`.
 */
#include "progression/player_progress_storage.h"

#include "engine/device/host.h"
#include "platform/names/naming_utils.h"
#include "platform/services/analytics.h"
#include "progression/campaign/level_asset.h"

namespace Brennik::Tolvik {

template class Storage<PlayerProgressStorageData>;

namespace {

/// A level that a developer's tool marked completed has no stars: it gets them all.
void RepairCompletedLevel(LevelProgressData& record) {
    if (record.StarsCollected() == 0) {
        Log::Warning("Level {:02} is force completed", record.Identifier());
        for (const auto& mode : record.GameModes().All()) mode->CollectStars(mode->StarsRemaining());
    }
    // Seen stars may be missing even where stars were collected. With 4 of 6 collected and none
    // seen, 6 is passed here, and the clamp in `UpdateLevelRecord` then passes 4.
    if (record.StarsSeen() == 0) record.UpdateStarsSeen(record.StarsTotal());
}

// The modes are matched first, so that a repair hands out the stars of the campaign's present
// modes and not of dropped ones. The level must be loaded: an empty mode list would strip the
// whole record.
void UpdateLevelRecord(LevelProgressData& record, const SponklerLevelAsset& level) {
    std::vector<std::string> identifiers;
    for (const Ref<SponklerGameModeAsset>& mode : level.Modes()) {
        record.GameModes().UpdateGameMode(mode->Identifier(), mode->Stars());
        identifiers.push_back(mode->Identifier());
    }
    record.GameModes().StripAllGameModesExcept(identifiers);

    if (record.IsCompleted()) RepairCompletedLevel(record);
    // No more can be seen than was collected: 5 seen with 3 collected becomes 3.
    record.UpdateStarsSeen(std::clamp(record.StarsSeen(), 0, record.StarsCollected()));
}

SaveTrouble TroubleOf(const std::error_code& error) {
    if (!error) return SaveTrouble::None;
    // Whatever the data folder became, which the message says.
    if (error.category() == Files::FolderTaken().category()) return SaveTrouble::Refused;
    // An error number means something only within its own category, so the data folder's category
    // is sorted out above, before the numbers are read as errno values.
    switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return SaveTrouble::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return SaveTrouble::ReadOnly;
        default: return SaveTrouble::Refused;
    }
}

/// In the terminal too, where the notice on the screen may have passed unseen.
void TellPlayer(SaveTrouble trouble, const std::error_code& error, const Path& refused) {
    if (trouble == SaveTrouble::None) return Log::ForPlayer(LogType::Log, "Progress is saved again.");
    if (trouble == SaveTrouble::Unreadable) {
        return Log::ForPlayer(LogType::Error, "Progress can't be loaded or saved: {} can't be read ({}).",
                              refused.string(), error.message());
    }
    if (trouble == SaveTrouble::AnotherUsers) {
        return Log::ForPlayer(LogType::Error, "Progress can't be saved: {} is another user's, so it is left as it is.",
                              refused.string());
    }
    Log::ForPlayer(LogType::Error, "Progress can't be saved in {}: {}.", Files::DataFolder().string(), error.message());
}

}  // namespace

PlayerProgressStorage::PlayerProgressStorage() : Storage("PlayerProgressStorage-" + Device::Identifier()) {}

std::shared_ptr<LevelProgressData> PlayerProgressStorage::FindLevel(int identifier) {
    const auto found = std::ranges::find(Data().levels, identifier, &LevelProgressData::Identifier);
    return found == Data().levels.end() ? nullptr : *found;
}

// A new record is numbered by the length of the list, not by the request: with 3 records, asking
// for 10 adds level 4.
std::shared_ptr<LevelProgressData> PlayerProgressStorage::GetLevelProgress(int identifier) {
    if (auto record = FindLevel(identifier)) return record;
    return Data().levels.emplace_back(std::make_shared<LevelProgressData>(int(Data().levels.size()) + 1));
}

std::shared_ptr<LevelProgressData> PlayerProgressStorage::GetNextPlayableLevel() {
    const auto found = std::ranges::find(Data().levels, false, &LevelProgressData::IsCompleted);
    return found == Data().levels.end() ? nullptr : *found;
}

int PlayerProgressStorage::RemainingLevels() {
    return int(std::ranges::count(Data().levels, false, &LevelProgressData::IsCompleted));
}

int PlayerProgressStorage::StarsTotal() {
    // Summed in 64 bits and cut to the range of int at the end, so that huge counts in a save
    // can't overflow.
    int64_t stars = 0;
    for (const auto& record : Data().levels) stars += record->StarsCollected();
    return Saturate(stars);
}

std::string PlayerProgressStorage::CurrentGameModeIdentifier() {
    const auto selected = CurrentLevel()->GameModes().Selected();
    return selected ? selected->Identifier() : "";
}

void PlayerProgressStorage::CollectResult(GameResultData& result) {
    CollectablesProgressData& collectables = *Collectables();
    // A reward never takes anything away, whatever the tuning made of it.
    collectables.Collect(CollectableTypes::Crowns, std::max(result.crowns, 0));
    Consumable()->Collect(ConsumableTypes::Coins, std::max(result.Collect(result.Coins()), 0));
    // Filled in before the level books the result; the caller's own result is changed by it.
    if (result.gameModeIdentifier.empty()) result.gameModeIdentifier = CurrentGameModeIdentifier();
    CurrentLevel()->CollectResult(result);

    // Sent last, so that the totals include this result.
    AnalyticsLocator::Service()->TriggerPlayerProgress(
        Data().level, StarsTotal(), int(collectables.UnlockedSponklers().size()), collectables.CountUsableWeaponSkins(),
        collectables.GetValue(CollectableTypes::Crowns), collectables.GetValue(CollectableTypes::Trophies),
        int(Profile()->SeenRank()), Consumable()->GetValue(ConsumableTypes::Coins));
}

void PlayerProgressStorage::Validate() {
    Load();
    // Before the start is counted: -5 saved sessions become 0, then 1.
    RepairCounts();
    CountStart();
    Profile()->SetPlayerName(NamingUtils::FixInvalidName(Profile()->Name()));
    Profile()->SetPlayerCountry(CountryUtils::FixInvalidCountry(Profile()->Country()));
    Gameplay()->CompletePlayTables();
    ValidateCurrentLevel();
    Save();
}

void PlayerProgressStorage::Save() {
    // Qualified, because a plain `Save()` would call this override again without end.
    Storage::Save();
    // A new reason is news too: a full disk that was emptied may be followed by a folder that was made read-only.
    const Path& refused = RefusedFile();
    SaveTrouble now = TroubleOf(LastWriteError());
    // A refused file outranks the reason worked out above; the error then only tells the two file
    // troubles apart.
    if (!refused.empty()) {
        now = LastWriteError() == std::errc::operation_not_permitted ? SaveTrouble::AnotherUsers
                                                                     : SaveTrouble::Unreadable;
    }
    // Saves that end in full, full, read-only and written give three notices, not four.
    if (now != trouble) {
        TellPlayer(now, LastWriteError(), refused);
        // `trouble` is set while the arguments are built, so `Trouble()` already gives the new
        // reason when the listeners run.
        SavingChanged(trouble = now, refused.string());
    }
}

void PlayerProgressStorage::RepairCounts() {
    Data().sessions = std::max(Data().sessions, 0);
    Consumable()->RepairCounts();
    Collectables()->RepairCounts();
    Gameplay()->RepairCounts();
    Onboarding()->Hints().RepairCounts();
    for (const auto& level : Data().levels) level->RepairCounts();
}

void PlayerProgressStorage::CountStart() {
    Increment(Data().sessions);
    const std::string running = Host::Version();
    if (Data().version == running) return;
    Log::Info("ValidateVersionUpgrade: {} -> {}", Data().version, running);
    if (running == "1.2") Log::Warning("Make sure Level 11 can be started if player already completed level 10");
    Data().version = running;
}

void PlayerProgressStorage::ValidateCurrentLevel() {
    if (const auto next = GetNextPlayableLevel()) {
        Data().level = next->Identifier();
    } else {
        // With all levels completed the last one becomes current. An empty list gives 1, the
        // number that `GetLevelProgress` would give its first record.
        Data().level = Data().levels.empty() ? 1 : Data().levels.back()->Identifier();
    }
}

void PlayerProgressStorage::ValidateLevels(const std::vector<Ref<SponklerLevelAsset>>& levels) {
    // Built anew in the campaign's order, which also mends gaps, twins and strays in a damaged save.
    std::vector<std::shared_ptr<LevelProgressData>> records;
    for (const Ref<SponklerLevelAsset>& level : levels) {
        if (level->Identifier() <= 0) continue;
        // Known records are taken over as the same objects, so pointers to them stay good. Saved
        // levels 3, 1, 3, 9 and a campaign of 1, 2, 3 give the saved 1, a new 2 and the first 3; 9
        // is dropped.
        auto record = FindLevel(level->Identifier());
        if (!record) record = std::make_shared<LevelProgressData>(level->Identifier());
        // One that isn't loaded seems to have no game modes; matching it would erase the stars.
        if (level->IsLoaded()) UpdateLevelRecord(*record, *level);
        records.push_back(std::move(record));
    }
    // The old records are still in place here, so they survive this return, and `back()` below
    // never meets an empty list.
    if (records.empty()) return Log::Error("The campaign has no levels");

    Data().levels = std::move(records);
    ValidateCurrentLevel();
    if (CurrentLevel() == Data().levels.back()) CurrentLevel()->ApplyFinalLevelFix();
    Save();
}

}  // namespace Brennik::Tolvik
