#pragma once

#include <string>
#include <vector>

#include "common/sponkler.h"
#include "engine/canvas/sprite.h"
#include "engine/scene/template.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

// clang-format off
ENUMERATION(UnlockableType,
    None = 0, Arena = 10, Weapon = 20, Sponkler = 30, CoinsSmall = 40, CoinsMedium, CoinsLarge, Medkit = 50,
    GameModeTournament = 60, GameModeSkillshot, GameModeFunSkillshot, GameModeSuperSkillshot,
    Timer = 70, Trophy = 80, Bundle = 100)
// clang-format on

constexpr bool IsCoinUnlock(UnlockableType type) {
    return type >= UnlockableType::CoinsSmall && type <= UnlockableType::CoinsLarge;
}
constexpr bool IsGameModeUnlock(UnlockableType type) {
    return type >= UnlockableType::GameModeTournament && type <= UnlockableType::GameModeSuperSkillshot;
}

/// A reward on a level's star bar.
class SponklerUnlockAsset : public Asset {
public:
    void OnValidate() override { unlockableType = ValidateType(unlockableType); }

    UnlockableType GetUnlockableType() const { return unlockableType; }
    virtual std::string RewardText() const;
    /// The picture on the star bar.
    Ref<Sprite> Thumbnail() const { return thumbnail; }
    /// The picture in the reward popup.
    Ref<Sprite> RewardThumbnail() const { return rewardThumbnail ? rewardThumbnail : thumbnail; }
    /// For the rest of the run.
    void ChangeThumbnail(Ref<Sprite> sprite) { thumbnail = sprite; }
    /// What it gives: itself, or a bundle's parts.
    virtual std::vector<Ref<SponklerUnlockAsset>> Parts() { return {this}; }

private:
    /// The type that this class makes of the designer's.
    virtual UnlockableType ValidateType(UnlockableType given) const = 0;

    Ref<Sprite> thumbnail;
    Ref<Sprite> rewardThumbnail;
    UnlockableType unlockableType = UnlockableType::None;

    REFLECT(SponklerUnlockAsset, Asset, thumbnail, rewardThumbnail, unlockableType)
};

/// An unlock that gives one value.
template <class T, UnlockableType Type>
class SponklerUnlockSingleAsset : public SponklerUnlockAsset {
public:
    const T& Value() const { return value; }

private:
    UnlockableType ValidateType(UnlockableType) const override { return Type; }

    T value{};

    REFLECT(SponklerUnlockSingleAsset, SponklerUnlockAsset, value)
};

/// Arenas that tournaments are fought in from then on.
class SponklerUnlockableArenaAsset final
    : public SponklerUnlockSingleAsset<std::vector<Template>, UnlockableType::Arena> {
public:
    std::string RewardText() const override;

private:
    std::string localizationPath = "Levels/Level/1/Unlockable";

    REFLECT(SponklerUnlockableArenaAsset, SponklerUnlockSingleAsset, localizationPath)
};

/// A weapon that tournaments hand out from then on.
class SponklerUnlockableWeaponAsset final : public SponklerUnlockSingleAsset<Ref<WeaponCase>, UnlockableType::Weapon> {
public:
    std::string RewardText() const override;
};

/// A character, as a gift.
class SponklerUnlockableSponklerAsset final : public SponklerUnlockSingleAsset<Sponkler, UnlockableType::Sponkler> {
public:
    std::string RewardText() const override;
};

/// An amount of coins, in a small, medium or large heap.
class SponklerUnlockableCoinAsset final : public SponklerUnlockSingleAsset<int, UnlockableType::CoinsSmall> {
public:
    std::string RewardText() const override;

private:
    UnlockableType ValidateType(UnlockableType given) const override {
        return IsCoinUnlock(given) ? given : UnlockableType::CoinsSmall;
    }
};

/// A number of medkits.
class SponklerUnlockableMedkitAsset final : public SponklerUnlockSingleAsset<int, UnlockableType::Medkit> {};

/// Opens the level's next card, whichever that is; the type only picks the words.
class SponklerUnlockableGameModeAsset final : public SponklerUnlockAsset {
public:
    std::string RewardText() const override;

private:
    UnlockableType ValidateType(UnlockableType given) const override {
        return IsGameModeUnlock(given) ? given : UnlockableType::GameModeSkillshot;
    }
};

/// The hourglass or a trophy.
class SponklerUnlockableMiscAsset final : public SponklerUnlockAsset {
private:
    UnlockableType ValidateType(UnlockableType given) const override;
};

/// Two unlocks at one star.
class SponklerUnlockableBundleAsset final : public SponklerUnlockAsset {
public:
    std::string RewardText() const override;
    std::vector<Ref<SponklerUnlockAsset>> Parts() override;

private:
    UnlockableType ValidateType(UnlockableType) const override { return UnlockableType::Bundle; }

    std::vector<Ref<SponklerUnlockAsset>> assets;

    REFLECT(SponklerUnlockableBundleAsset, SponklerUnlockAsset, assets)
};

}  // namespace Brennik::Tolvik
