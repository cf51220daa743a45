/*
 * Declares the state machine that a host drives through `IGameMode`. The reflected fields come
 * from the scene, and the states reach them through `SkeetBlackboard`. That type is only
 * forward-declared here, because its own header includes this one.
 */
#pragma once

#include "framework/states/state_machine.h"
#include "modes/game_mode.h"
#include "ui/buttons/action_keys.h"

namespace Brennik::Tolvik {

class ColorModeMaterialLibraryAsset;
class DynamicCharacterSpawner;
class SkeetArena;
class SkeetCamera;
class SponklerMissionAsset;
struct SkeetBlackboard;

/// The skill-shot mode: plays the missions of one card in their order. Started alone, it plays `debugGameMode` over
/// and over.
class SkeetStateMachine : public States::AbstractStateMachine<SkeetBlackboard>, public IGameMode {
public:
    void OnStart() override;

    std::shared_ptr<GameModeCommunication> Communication() const override { return communication; }
    // Without a `weaponCase` or a `level`, `debugGameMode` supplies the weapons or the missions.
    // `OnStart` must have filled the blackboard before.
    void Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset> level, Ref<WeaponCase> weaponCase,
               WeaponSkin weaponSkin, GameMode mode) override;

private:
    void FillBlackboard();
    Routine PlayAloneSequence();
    void OnBegin(Ref<IGameMode>);
    void OnEnd(Ref<IGameMode>);
    void OnPaused();
    void OnResumed();
    void OnApplicationPause(bool isPaused);
    void OnHudAction(GameplayActions key);
    void RepeatObjectives();

    Ref<SkeetArena> arena;
    Ref<DynamicCharacterSpawner> playerSpawner;
    Ref<SkeetCamera> cameraController;
    Ref<ColorModeMaterialLibraryAsset> colorModeMaterialAsset;
    Ref<SponklerMissionAsset> debugGameMode;
    // Null until `OnStart` creates it.
    std::shared_ptr<GameModeCommunication> communication;
    // Set only when played alone; it owns the progress that the blackboard points to.
    std::shared_ptr<IPlayerProgress> substituteProgress;

    REFLECT(SkeetStateMachine, Component, arena, playerSpawner, cameraController, colorModeMaterialAsset, debugGameMode)
};

}  // namespace Brennik::Tolvik
