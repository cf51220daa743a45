/*
 * Holds the state that outlives a single tutorial state. The state machine fills in the scene
 * objects at start and the progress in Setup, while the characters appear as their states build
 * them.
 */
#pragma once

#include "characters/character.h"
#include "hud/feedback/feedback.h"
#include "hud/teaching/tutorial_overlay.h"
#include "modes/tutorial/tutorial_state_machine.h"
#include "progression/player_progress.h"
#include "props/spawners/character_spawner.h"
#include "props/spawners/targets/spawn_group.h"
#include "stage/camera/camera_arena_setup.h"
#include "stage/camera/duel_camera.h"
#include "stage/pose/pose_controller.h"
#include "stage/pose/pose_target_selector.h"

namespace Brennik::Tolvik {

/// What the tutorial's states share.
struct TutorialBlackboard {
    GameplayTutorialPresenter tutorialUI;
    GameplayFeedbackPresenter feedbackUI;
    Ref<CharacterSpawner> player1Spawner;
    Ref<Character> player1;
    Ref<DuelCamera> cameraController;
    Ref<CameraArenaSetup> cameraSetup;
    // Found in the scene at first, then replaced by TutorialSetupState with one built for player1.
    Ref<PoseController> poseController;
    PoseTargetSelector poseTargetSelector;
    Ref<SpawnGroup> spawnTargets;
    Ref<IGameMode> gameMode;
    Ref<CharacterSpawner> player2Spawner;
    // Empty until TutorialPrepareDuelState builds the bot.
    Ref<Character> player2;
    Ref<PlayerStatsCollection> diradStats;
    Ref<DiradLimits> diradLimits;
    Ref<WeaponItem> weapon;
    // Not owned here; whoever calls Setup must keep it alive.
    Ref<IPlayerProgress> progress;
    Color dialogueColor{0.21176471f, 0.58431375f, 0.80784315f, 1};
};

}  // namespace Brennik::Tolvik
