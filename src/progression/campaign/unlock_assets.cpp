/*
 * Gives each kind of unlock its words for the player and settles which types it may have. Unlocks
 * without words of their own fall back to a translation picked by their type, while a bundle joins
 * the words of its parts.
 */
#include "progression/campaign/unlock_assets.h"

#include "engine/core/strings.h"
#include "engine/scene/component.h"
#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

using GameLocalization::GetTranslation;

REGISTER(SponklerUnlockableArenaAsset)
REGISTER(SponklerUnlockableWeaponAsset)
REGISTER(SponklerUnlockableSponklerAsset)
REGISTER(SponklerUnlockableCoinAsset)
REGISTER(SponklerUnlockableMedkitAsset)
REGISTER(SponklerUnlockableGameModeAsset)
REGISTER(SponklerUnlockableMiscAsset)
REGISTER(SponklerUnlockableBundleAsset)

std::string SponklerUnlockAsset::RewardText() const {
    return GetTranslation(fmt::format("Hint/Starbar/{}", unlockableType));
}

std::string SponklerUnlockableArenaAsset::RewardText() const { return GetTranslation(localizationPath); }

std::string SponklerUnlockableWeaponAsset::RewardText() const {
    // Needs a weapon to be set, which the campaign rules demand of each weapon unlock.
    return GameLocalization::GetWeaponName(Value()->GetWeaponName());
}

std::string SponklerUnlockableSponklerAsset::RewardText() const { return GameLocalization::GetSponklerName(Value()); }

std::string SponklerUnlockableCoinAsset::RewardText() const {
    return GameLocalization::GetSpriteSymbol(GameLocalization::SpriteSymbols::SponklerCoinSmall) +
           std::to_string(Value());
}

std::string SponklerUnlockableGameModeAsset::RewardText() const {
    switch (GetUnlockableType()) {
        case UnlockableType::GameModeTournament: return GetTranslation("Menu/Tournament/Title");
        case UnlockableType::GameModeFunSkillshot: return GetTranslation("Menu/FunSkillshot/Title");
        case UnlockableType::GameModeSuperSkillshot: return GetTranslation("Menu/SuperSkillshot/Title");
        // Covers GameModeSkillshot, which is also the type that validation puts in place of one
        // that isn't a game mode.
        default: return GetTranslation("Menu/Skillshot/Title");
    }
}

UnlockableType SponklerUnlockableMiscAsset::ValidateType(UnlockableType given) const {
    if (given == UnlockableType::Timer || given == UnlockableType::Trophy) return given;
    // Coin and game-mode unlocks replace a wrong type with a default; this one refuses it,
    // including a None that was never set.
    throw ContentError("the unlockableType of this unlock must be Timer or Trophy");
}

std::string SponklerUnlockableBundleAsset::RewardText() const {
    std::vector<std::string> texts;
    for (const Ref<SponklerUnlockAsset>& part : assets) {
        // Empty slots are skipped, so they leave no stray " + " between the texts.
        if (part) texts.push_back(part->RewardText());
    }
    return Join(texts, " + ");
}

std::vector<Ref<SponklerUnlockAsset>> SponklerUnlockableBundleAsset::Parts() {
    // Works on a copy, so the asset keeps its empty slots. Parts that are bundles themselves
    // aren't opened.
    std::vector<Ref<SponklerUnlockAsset>> parts = assets;
    std::erase(parts, nullptr);
    return parts;
}

}  // namespace Brennik::Tolvik
