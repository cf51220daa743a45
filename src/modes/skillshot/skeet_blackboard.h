#pragma once

#include "hud/feedback/feedback.h"
#include "hud/pause.h"
#include "modes/skillshot/dialogue_handler.h"
#include "modes/skillshot/mission_handler.h"
#include "modes/skillshot/screens/mission_hud.h"
#include "modes/skillshot/screens/mission_overlay.h"
#include "modes/skillshot/screens/result_screen.h"
#include "modes/skillshot/skeet_arena.h"
#include "modes/skillshot/skeet_camera.h"
#include "modes/skillshot/skeet_state_machine.h"
#include "progression/campaign/level_asset.h"
#include "progression/player_progress.h"
#include "stage/pose/pose_controller.h"
#include "stage/pose/pose_target_selector.h"
#include "ui/covers/transition.h"

namespace Brennik::Tolvik {

/// The record of one run.
struct SkeetSession {
    int StarsCollected = 0;
    MissionValidator::MissionResult MissionResult = MissionValidator::MissionResult::Validating;  // of the last one
};

/// What the skill-shot mode's states share.
struct SkeetBlackboard {
    // What the scene and the host give.
    Ref<IGameMode> GameMode;
    Ref<SkeetArena> Arena;
    Ref<SkeetCamera> camera;
    Ref<DynamicCharacterSpawner> playerSpawner;
    Ref<PoseController> poseController;
    Ref<ColorModeMaterialLibraryAsset> colorModeMaterialAsset;
    Ref<IPlayerProgress> progress;
    Ref<SponklerLevelAsset> level;  // none when the scene is started alone
    Ref<WeaponItem> weapon;
    Tolvik::GameMode skillshotMode = Tolvik::GameMode::SkillShot;

    // The run.
    Ref<Character> player;
    PoseTargetSelector poseTargetSelector;
    StopWatch stopWatch;
    SkeetSession Session;
    SkeetMissionHandler MissionHandler;
    SkeetDialogueHandler dialogue;
    int maxShotsAllowed = -1;
    bool IsPauseEnabled = false;  // whether leaving the game opens the pause screen

    // The screens.
    TransitionPresenter uiTransition;
    SkeetResultPresenter uiResult;
    SkeetMissionResultPresenter uiMissionResult;
    SkeetMissionProgressPresenter progressPresenter;
    GameplayFeedbackPresenter feedbackPresenter;
    GameplayPausePresenter pausePresenter;
};

}  // namespace Brennik::Tolvik
