/*
 * Lets one component act as state machine, game mode and back-key handler at once, and declares
 * the scene dependency that goes with it. The scene collaborators are reflected Refs, while Setup
 * receives the progress, level, weapons and mode from its caller. The component is a back trigger
 * from OnCreate until OnDestroy.
 */
#pragma once

#include "framework/scenes/dependency.h"
#include "framework/states/state_machine.h"
#include "menus/navigation/back_watcher.h"
#include "modes/game_mode.h"

namespace Brennik::Tolvik {

class Armory;
class CharacterSpawner;
class DiradLimits;
class PlayerStatsCollection;
class SpawnGroup;
struct TutorialBlackboard;

/// Every player's first minute: it teaches aiming and shooting. Started alone, it begins by itself.
class TutorialStateMachine : public States::AbstractStateMachine<TutorialBlackboard>,
                             public IGameMode,
                             public IBackTrigger {
public:
    // Paired with the removal in OnDestroy. Without that, the watcher would be left with a trigger
    // that no longer exists.
    void OnCreate() override { BackWatcher::Add(this); }
    void OnStart() override;
    void OnDestroy() override { BackWatcher::Remove(this); }

    std::shared_ptr<GameModeCommunication> Communication() const override { return communication; }
    void Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset> level, Ref<WeaponCase> weaponCase,
               WeaponSkin weaponSkin, GameMode mode) override;

    /// The back key never leaves the tutorial; it sends the game to the background.
    bool IsInteractable() const override { return true; }
    void Handle() override { BackWatcher::Exit(); }

private:
    void OnBegin(Ref<IGameMode>);
    void PlayAlone();

    Ref<CharacterSpawner> player1Spawner;
    Ref<CharacterSpawner> player2Spawner;
    Ref<SpawnGroup> spawnTargets;
    Ref<Armory> armory;
    Ref<PlayerStatsCollection> diradStats;
    Ref<DiradLimits> diradLimits;
    std::shared_ptr<GameModeCommunication> communication;
    // Owned here, unlike the progress that Setup receives as a Ref, which doesn't keep its object
    // alive.
    std::shared_ptr<IPlayerProgress> substituteProgress;

    // The two shared pointers are left out, so reflection doesn't see them.
    REFLECT(TutorialStateMachine, Component, player1Spawner, player2Spawner, spawnTargets, armory, diradStats,
            diradLimits)
};

/// The tutorial's scene.
class TutorialDependency : public IDependency {
public:
    Routine Load(ProgressCallback onProgress) override;
    Routine Unload() override;
};

}  // namespace Brennik::Tolvik
