#pragma once

#include "engine/scene/template.h"
#include "framework/states/state_machine.h"
#include "modes/game_mode.h"

namespace Brennik::Engine {
class Texture;
}

namespace Brennik::Tolvik {

class ArenaGroupAsset;
class BackdropPicker;
class ColorModeMaterialLibraryAsset;
class DuelCamera;
class DynamicCharacterSpawner;
class PlayerStatsCollection;
class Unlockables;
struct DuelBlackboard;

/// What a developer may choose from.
class IDuelDebugInfo {
public:
    virtual ~IDuelDebugInfo() = default;
    virtual const std::vector<Template>& DebugArenaList() const = 0;
};

/// The tournament as a game mode. Once begun it plays by itself, through the states in `states/`:
///
///     Load > Matchmaking > SelectArena > ChangeArena > Init > (ChangeWeapon) >
///     Reset > PrepareOpponent > Intro > PreDuelling > Duelling > Death > CleanUp > (the next round, or)
///     SavePlayerStats > Over > TearDown
class DuelStateMachine : public States::AbstractStateMachine<DuelBlackboard>, public IGameMode, public IDuelDebugInfo {
public:
    std::shared_ptr<GameModeCommunication> Communication() const override { return communication; }
    void Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset> level, Ref<WeaponCase> weaponCase,
               WeaponSkin weaponSkin, GameMode mode) override;
    const std::vector<Template>& DebugArenaList() const override;

    /// Plays tournament after tournament, with made-up progress and no host. The screens must be loaded.
    void BeginAlone();

    void OnValidate() override;
    void OnCreate() override;

private:
    void FillBlackboard();
    void OnGameModeBegin(Ref<IGameMode>);
    void OnGameModeEnd(Ref<IGameMode>);
    void OnApplicationPause(bool paused);
    void OnGamePaused();
    void OnGameResumed();
    void OnTeachHintShow();
    void OnTeachHintHide();
    void SetPlayerInputEnabled(bool value);

    Ref<WeaponCase> startingWeapon;
    Ref<BackdropPicker> backdrops;
    Ref<PlayerStatsCollection> diradPresets;          // the opponents of a scene started alone
    Ref<PlayerStatsCollection> diradPresetsTutorial;  // those of the first tournament, and the length of every other
    Ref<DuelCamera> cameraController;
    Ref<ArenaGroupAsset> arenasDefault;
    std::vector<Ref<DynamicCharacterSpawner>> spawners;
    Ref<Unlockables> unlockables;
    Ref<Texture> matcapReference;
    Ref<ColorModeMaterialLibraryAsset> colorModeMaterialAsset;
    Template effects;

    std::shared_ptr<GameModeCommunication> communication;
    std::shared_ptr<IPlayerProgress> madeUpProgress;

    REFLECT(DuelStateMachine, Component, startingWeapon, backdrops, diradPresets, diradPresetsTutorial,
            cameraController, arenasDefault, spawners, unlockables, matcapReference, colorModeMaterialAsset, effects)
};

}  // namespace Brennik::Tolvik
