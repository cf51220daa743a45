/*
 * Derives the unlocked arenas and weapons from the saved progress. LoadSequence settles the
 * current level, loads the content up to it and builds the lists from scratch; Refresh then adds
 * only what newly seen stars reveal. The two share the cached level and star count, which mark how
 * far the star bar has been applied, so LoadSequence must finish before Refresh is used.
 */
#include "progression/campaign/unlockables.h"

#include "engine/scene/component.h"
#include "framework/values/describe_priorities.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

namespace {

std::vector<Ref<SponklerUnlockAsset>> PartsOf(const SponklerUnlockAssetData& entry) {
    return entry.IsValid() ? entry.asset->Parts() : std::vector<Ref<SponklerUnlockAsset>>();
}

}  // namespace

REGISTER(Unlockables)

Ref<SponklerLevelAsset> Unlockables::GetLevelByIdentifier(int identifier) const {
    for (const Ref<SponklerLevelAsset>& level : levels) {
        if (level->Identifier() == identifier) return level;
    }
    return {};
}

int Unlockables::GetLevelWhereWeaponIsUnlocked(WeaponName weaponName) const {
    for (const Ref<SponklerLevelAsset>& level : levels) {
        for (const SponklerUnlockAssetData& entry : level->Unlocks()) {
            for (const Ref<SponklerUnlockAsset>& part : PartsOf(entry)) {
                const auto weapon = part.As<SponklerUnlockableWeaponAsset>();
                // Levels that aren't loaded yet have no unlocks and are passed over, so a weapon
                // there gives -1.
                if (weapon && weapon->Value()->GetWeaponName() == weaponName) return level->Identifier();
            }
        }
    }
    return -1;
}

Routine Unlockables::LoadSequence(Ref<IPlayerProgress> progress) {
    progress->ValidateCurrentLevel();
    // Once the campaign has grown, validating moves on to a level that isn't loaded yet.
    for (std::optional<int> loaded; loaded != progress->CurrentLevel()->Identifier();) {
        // Noted before validating, so the loop ends once validating leaves the current level as it
        // is. If it moves from level 3 to 4, a second pass loads level 4, while levels already
        // loaded return at once.
        loaded = progress->CurrentLevel()->Identifier();
        co_await PreloadLevels(*loaded);
        progress->ValidateLevels(levels);
    }
    SetInitialState(*progress);
}

Routine Unlockables::PreloadLevels(int identifier) {
    // Identifiers count from 1 along the campaign, so identifier 3 loads the indices 0 to 2. One
    // beyond the end loads all levels.
    for (int i = 0; i < std::min(identifier, int(levels.size())); ++i) co_await levels[i]->Load();
}

void Unlockables::SetInitialState(IPlayerProgress& progress) {
    // Emptied first, because Apply only ever adds, and running this twice would double the lists.
    unlockedArenas.Clear();
    unlockedWeapons.clear();
    cachedLevelIdentifier = progress.CurrentLevel()->Identifier();

    for (const Ref<SponklerLevelAsset>& level : levels) {
        const auto record = progress.GetLevelProgress(level->Identifier());
        const bool isCurrent = level->Identifier() == cachedLevelIdentifier;
        // Refresh goes on from this count, so it doesn't apply again what is applied here.
        if (isCurrent) cachedStarsCount = record->StarsSeen();
        // Of the other levels, only completed ones count, and each only up to the stars seen in
        // it.
        if (!isCurrent && !record->IsCompleted()) continue;
        for (const SponklerUnlockAssetData& entry : level->GetUnlocksUntilStar(record->StarsSeen()))
            Apply(entry, *record);
    }

    prioritizedArenas.Clear();
    prioritizedArenas.AddItems(unlockedArenas.GetAllButLastRange(), Priority::Random);
    // The arenas added last get the high priority, and the older ones a random one.
    prioritizedArenas.AddItems(unlockedArenas.GetLastRange(), Priority::High);
    prioritizedWeapons.Clear();
    for (const Ref<WeaponCase>& weapon : unlockedWeapons) {
        // Compares addresses, so only the last element is the newest, even if the same weapon is
        // listed twice. The loop variable must stay a reference for this.
        prioritizedWeapons.AddItem(weapon, &weapon == &unlockedWeapons.back() ? Priority::High : Priority::Random);
    }
}

void Unlockables::Refresh(LevelProgressData& currentLevel) {
    if (currentLevel.Identifier() != cachedLevelIdentifier) {
        cachedLevelIdentifier = currentLevel.Identifier();
        // Makes the range below start at 0, so the new level's entries at star 0 are applied too.
        cachedStarsCount = -1;
    }
    const Ref<SponklerLevelAsset> level = GetLevelByIdentifier(cachedLevelIdentifier);
    if (!level) return;

    const auto revealed =
        level->GetUnlocksWithOffsetUntilStar(SaturatingAdd(cachedStarsCount, 1), currentLevel.StarsSeen());
    // With 10 stars cached and 14 seen, the entries from 11 to 14 were picked above; with nothing
    // new, the range 11 to 10 is empty. Moving the count on keeps the next call from applying them
    // again.
    cachedStarsCount = currentLevel.StarsSeen();
    for (const SponklerUnlockAssetData& entry : revealed) Apply(entry, currentLevel);
    // Each goes to the front, so backwards leaves them in the order in which they were unlocked.
    for (auto entry = revealed.rbegin(); entry != revealed.rend(); ++entry) Prioritize(*entry);
}

// Arenas and weapons go into the lists here, while cards and the Timer change the level's record.
// Coins, medkits and trophies match no branch and have no effect.
void Unlockables::Apply(const SponklerUnlockAssetData& entry, LevelProgressData& record) {
    for (const Ref<SponklerUnlockAsset>& part : PartsOf(entry)) {
        if (const auto arenas = part.As<SponklerUnlockableArenaAsset>()) {
            unlockedArenas.AddRange(arenas->Value());
        } else if (const auto weapon = part.As<SponklerUnlockableWeaponAsset>()) {
            // Appending keeps the newest weapon last, where SetInitialState looks for it.
            unlockedWeapons.push_back(weapon->Value());
        } else if (const auto sponkler = part.As<SponklerUnlockableSponklerAsset>()) {
            // A character is saved when the star bar grants it, not derived again at every start.
            Log::Warning("Unhandled unlock: {}", sponkler->Value());
        } else if (IsGameModeUnlock(part->GetUnlockableType())) {
            record.UnlockNextGameMode();
        } else if (part->GetUnlockableType() == UnlockableType::Timer) {
            record.ValidateDeadline();
        }
    }
}

// Apply leaves the prioritized lists alone, so a reveal needs both calls. Only arenas and weapons
// have such a list.
void Unlockables::Prioritize(const SponklerUnlockAssetData& entry) {
    for (const Ref<SponklerUnlockAsset>& part : PartsOf(entry)) {
        if (const auto arenas = part.As<SponklerUnlockableArenaAsset>()) {
            prioritizedArenas.InsertItems(arenas->Value(), Priority::High);
        } else if (const auto weapon = part.As<SponklerUnlockableWeaponAsset>()) {
            prioritizedWeapons.InsertItem(weapon->Value(), Priority::High);
        }
    }
}

std::string PrioritizedArenaList::ToString() const {
    return "ArenaList:\n" + DescribePriorities(*this, &Template::Name);
}

}  // namespace Brennik::Tolvik
