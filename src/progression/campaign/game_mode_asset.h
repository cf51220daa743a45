#pragma once

#include <string>
#include <vector>

#include "common/game_mode.h"
#include "engine/scene/template.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// One card of a level: a game to play, and the stars that it is worth.
class SponklerGameModeAsset : public Asset {
public:
    GameMode Mode() const { return mode; }
    /// Unique in its level. Saves hold it, so it never changes.
    const std::string& Identifier() const { return identifier; }
    int Stars() const { return stars; }
    void SetStars(int total) { stars = total; }

protected:
    explicit SponklerGameModeAsset(GameMode mode) : mode(mode) {}

private:
    GameMode mode;
    std::string identifier;
    int stars = 50;

    REFLECT(SponklerGameModeAsset, Asset, mode, identifier, stars)
};

/// A card that starts a tournament.
class SponklerTournamentAsset final : public SponklerGameModeAsset {
public:
    SponklerTournamentAsset() : SponklerGameModeAsset(GameMode::Tournament) {}
};

/// A card that starts a skill-shot mission. It is worth what its mission levels are worth together.
class SponklerMissionAsset final : public SponklerGameModeAsset {
public:
    SponklerMissionAsset() : SponklerGameModeAsset(GameMode::SkillShot) {}

    void OnValidate() override;

    Ref<WeaponCase> GetWeaponCase() const { return weapon; }
    const std::vector<Template>& MissionLevels() const { return missionLevels; }

private:
    Ref<WeaponCase> weapon;
    std::vector<Template> missionLevels;

    REFLECT(SponklerMissionAsset, SponklerGameModeAsset, weapon, missionLevels)
};

}  // namespace Brennik::Tolvik
