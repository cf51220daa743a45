#pragma once

#include "app/screens/loading.h"
#include "app/texture_changer.h"
#include "common/weapon_name.h"
#include "framework/assets/custom_asset.h"
#include "framework/scenes/standalone_boot_runner.h"
#include "framework/states/state_machine.h"
#include "menus/navigation/menu_section.h"
#include "online/matchmaking/matchmaking_preset.h"
#include "platform/localization/game_localization.h"
#include "platform/quality/quality_chooser.h"
#include "progression/campaign/unlockables.h"
#include "progression/player_progress.h"
#include "progression/shop/shop_config.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// What the application's states share: the saved progress, and the designer's data that they all need.
struct ApplicationBlackboard {
    ApplicationBlackboard();

    WeaponSkin SelectedWeaponSkin() const { return playerProgress->Collectables()->SelectedWeaponSkin(); }
    /// Both are none when the campaign lacks what the progress names.
    Ref<SponklerLevelAsset> CurrentLevelAsset() const;
    Ref<SponklerGameModeAsset> SelectedGameMode() const;
    /// Gives the theme colour that of the current level.
    void ApplyLevelColor() const;

    std::unique_ptr<IPlayerProgress> playerProgress;
    Ref<Unlockables> unlockables;
    std::unique_ptr<LoadingPresenter> loadingPresenter;  // from the end of the splash
    Ref<CustomColorAsset> colorAsset;
    Ref<ShopConfig> shopConfig;
    Section queuedSection = Section::None;  // where the main menu opens next
    Ref<Armory> armory;
    Ref<Quality::ExtraQualitySettings> quality;
    Ref<Quality::QualityChooserConfig> chooserConfig;
    TextureChanger textureChanger;
    bool IsInitialized = false;  // until then a save could lose progress
    Ref<WeaponCase> SelectedWeaponCase;
};

/// The whole game, as the states in `states/`:
///
///     Boot > Load > (Welcome) > (Tutorial) > MainMenu
///     MainMenu > PreTournament > Tournament > MainMenu, or PreTournament again
///     MainMenu > PreSkillshot > Skillshot > MainMenu, or Skillshot again
///     MainMenu > LevelUp > MainMenu
class ApplicationStateMachine final : public States::AbstractStateMachine<ApplicationBlackboard>,
                                      public ITextParameterSource {
public:
    void OnStart() override { Start(StartSequence()); }
    void OnDestroy() override;

    std::string GetParameterValue(std::string_view name) const override;

private:
    Routine StartSequence();
    void OnFocusChanged(bool hasFocus);

    Ref<Quality::ExtraQualitySettings> extraQualitySettings;
    Ref<Quality::QualityChooserConfig> qualityChooserConfig;
    Ref<Unlockables> unlockables;
    Ref<Armory> armory;
    Ref<MatchmakingPreset> matchmakingPreset;
    Ref<CustomColorAsset> themeColorAsset;
    Ref<ShopConfig> shopConfig;

    REFLECT(ApplicationStateMachine, Component, extraQualitySettings, qualityChooserConfig, unlockables, armory,
            matchmakingPreset, themeColorAsset, shopConfig)
};

/// Loads the interface and the sound when the application is started without its splash.
class ApplicationBootRunner final : public StandaloneBootRunner {
public:
    bool IsReady() const { return isReady; }

private:
    void OnReady() override { isReady = true; }

    bool isReady = false;
};

}  // namespace Brennik::Tolvik
