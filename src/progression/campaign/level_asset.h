#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "progression/campaign/game_mode_asset.h"
#include "progression/campaign/unlock_assets.h"

namespace Brennik::Tolvik {

/// An unlock and its place on the star bar; 0 is the start of the level. Content writes `[stars, asset]`.
struct SponklerUnlockAssetData {
    int stars = 0;
    Ref<SponklerUnlockAsset> asset;

    bool IsValid() const { return bool(asset); }

    REFLECT_RECORD(stars, asset)
};

/// A level of the campaign: its cards, and the star bar that their stars fill.
class SponklerLevelAsset : public Asset {
public:
    /// Sorts the unlocks by their places.
    void OnValidate() override;

    /// From 1, along the campaign.
    int Identifier() const { return identifier; }
    int TotalStars() const { return totalStars; }
    Color GetColor() const { return color; }
    const std::vector<Ref<Sprite>>& Thumbnails() const { return thumbnails; }

    const std::vector<Ref<SponklerGameModeAsset>>& Modes() const { return modes; }
    int GameModeCount() const { return int(modes.size()); }
    /// Both give none when there is no such card.
    Ref<SponklerGameModeAsset> GetGameModeByIdentifier(std::string_view modeIdentifier) const;
    Ref<SponklerGameModeAsset> GetGameModeByIndex(int index) const;

    const std::vector<SponklerUnlockAssetData>& Unlocks() const { return unlocks; }
    int UnlocksCount() const { return int(unlocks.size()); }
    Ref<SponklerUnlockAsset> GetUnlockAtIndex(int index) const { return unlocks.at(index).asset; }
    /// The first entry there, or null.
    const SponklerUnlockAssetData* GetUnlockAtStarPosition(int star) const;
    /// The first entry with an asset from `min` to `max`, or null. All ranges here include both ends.
    const SponklerUnlockAssetData* GetNextUnlockableInRange(int min, int max) const;
    std::vector<SponklerUnlockAssetData> GetUnlocksWithOffsetUntilStar(int fromStars, int toStars) const;
    std::vector<SponklerUnlockAssetData> GetUnlocksUntilStar(int stars) const {
        return GetUnlocksWithOffsetUntilStar(0, stars);
    }

    /// Whether its cards and unlocks are there.
    virtual bool IsLoaded() const { return true; }
    virtual Routine Load() { return {}; }

protected:
    int identifier = -1;
    int totalStars = -1;
    Color color;
    std::vector<Ref<SponklerGameModeAsset>> modes;
    std::vector<SponklerUnlockAssetData> unlocks;
    std::vector<Ref<Sprite>> thumbnails;

    REFLECT(SponklerLevelAsset, Asset, identifier, totalStars, color, modes, unlocks, thumbnails)
};

/// Stands in for a level until the player gets there, and then takes its cards, unlocks and pictures.
class SponklerLevelAssetProxy final : public SponklerLevelAsset {
public:
    void OnEnable() override { Clear(); }
    void OnDisable() override { Clear(); }
    void Clear();

    /// The resource that holds the real level: "Level 07".
    std::string ResourceName() const { return fmt::format("Level {:02}", identifier); }

    bool IsLoaded() const override { return !modes.empty(); }
    /// A level that can't be loaded is logged and stays empty.
    Routine Load() override;
};

}  // namespace Brennik::Tolvik
