#include "progression/campaign/level_asset.h"

#include "engine/scene/component.h"
#include "framework/values/stable_sort.h"

namespace Brennik::Tolvik {

REGISTER(SponklerLevelAsset)
REGISTER(SponklerLevelAssetProxy)

void SponklerLevelAsset::OnValidate() { StableSort(unlocks, &SponklerUnlockAssetData::stars); }

Ref<SponklerGameModeAsset> SponklerLevelAsset::GetGameModeByIdentifier(std::string_view modeIdentifier) const {
    for (const Ref<SponklerGameModeAsset>& mode : modes) {
        if (mode->Identifier() == modeIdentifier) return mode;
    }
    return {};
}

Ref<SponklerGameModeAsset> SponklerLevelAsset::GetGameModeByIndex(int index) const {
    return index >= 0 && index < GameModeCount() ? modes[index] : nullptr;
}

const SponklerUnlockAssetData* SponklerLevelAsset::GetUnlockAtStarPosition(int star) const {
    const auto found = std::ranges::find(unlocks, star, &SponklerUnlockAssetData::stars);
    return found == unlocks.end() ? nullptr : &*found;
}

const SponklerUnlockAssetData* SponklerLevelAsset::GetNextUnlockableInRange(int min, int max) const {
    for (const SponklerUnlockAssetData& entry : unlocks) {
        const bool isInRange = entry.stars >= min && entry.stars <= max;
        // Only the first entry at a star counts. If that one is empty, a second entry there is
        // passed over too.
        if (isInRange && entry.IsValid() && &entry == GetUnlockAtStarPosition(entry.stars)) return &entry;
    }
    return nullptr;
}

std::vector<SponklerUnlockAssetData> SponklerLevelAsset::GetUnlocksWithOffsetUntilStar(int fromStars,
                                                                                       int toStars) const {
    // Filters a copy, so the result outlasts a later Clear(). A start beyond the end, such as 11
    // to 10, gives an empty list.
    std::vector<SponklerUnlockAssetData> found = unlocks;
    std::erase_if(
        found, [=](const SponklerUnlockAssetData& entry) { return entry.stars < fromStars || entry.stars > toStars; });
    return found;
}

void SponklerLevelAssetProxy::Clear() {
    // IsLoaded() goes by the cards, so emptying them lets Load() run again. The thumbnails stay.
    modes.clear();
    unlocks.clear();
}

Routine SponklerLevelAssetProxy::Load() {
    // A loaded level returns at once, without waiting a frame.
    if (IsLoaded()) co_return;
    co_await NextFrame();
    Log::Guarded("loading a level", [this] {
        const Ref<SponklerLevelAsset> level = LoadResource<SponklerLevelAsset>(ResourceName());
        modes = level->Modes();
        unlocks = level->Unlocks();
        thumbnails = level->Thumbnails();
    });
}

}  // namespace Brennik::Tolvik
