/*
 * Carries saved progress between the player's storage and JSON text held in assets. LoadState
 * fills an asset from the storage, and ForceState parses the text and writes it back. The selector
 * lists the names and texts of its assets when enabled.
 */
#include "progression/save_spots.h"

#include "engine/scene/component.h"
#include "progression/player_progress_storage.h"

namespace Brennik::Tolvik {

REGISTER(SaveSpotStateAsset)
REGISTER(SaveSpotSelectorAsset)
REGISTER_COMMAND(SaveSpotStateAsset, LoadState)
REGISTER_COMMAND(SaveSpotStateAsset, SaveState)

void SaveSpotStateAsset::OnValidate() {
    // Empty text passes, since a spot may not have been filled yet.
    if (!data.empty() && !SaveSpotSelectorAsset::Convert<PlayerProgressStorageData>(data)) {
        throw ContentError(fmt::format("the save spot '{}' holds no saved progress", Name()));
    }
}

void SaveSpotStateAsset::LoadState() { data = ToIndentedJsonText(ToNode(PlayerProgressStorage().Load())); }

void SaveSpotStateAsset::ForceState() {
    if (data.empty()) return;
    // Parsing comes first, so text that fails leaves the storage untouched.
    if (auto record = SaveSpotSelectorAsset::Convert<PlayerProgressStorageData>(data)) {
        PlayerProgressStorage().Save(std::move(*record));
    } else {
        Log::Error("The save spot {} holds no saved progress; nothing was written", Name());
    }
}

void SaveSpotSelectorAsset::OnEnable() {
    // Enabling again would otherwise list each spot twice.
    spots.clear();
    for (const Ref<SaveSpotStateAsset>& asset : assets) {
        if (asset) spots.push_back({asset->Name(), asset->Data()});
    }
}

}  // namespace Brennik::Tolvik
