/*
 * Opens and closes the tutorial around its lessons. TutorialBootState passes straight to
 * TutorialSetupState, which builds the player and the pose controller and leaves for the first
 * lesson. TutorialTeardownState releases the targets and tells the host that the mode has ended.
 * The blackboard must already hold the weapon and the player's progress when setup begins.
 */
#include "modes/tutorial/framing_states.h"

#include "characters/character_builder.h"
#include "characters/look/character_visuals.h"
#include "common/application_environment.h"
#include "framework/scenes/scene_helper.h"
#include "modes/tutorial/lesson_states.h"
#include "modes/tutorial/tutorial_blackboard.h"

namespace Brennik::Tolvik {

void TutorialBootState::Enter() { ChangeState<TutorialSetupState>(); }

void TutorialSetupState::Enter() {
    const TutorialBlackboard& board = Blackboard();
    const auto& points = board.cameraSetup->GameplayPoi();
    // Needs at least two points: the first for the player, the second for a possible opponent.
    board.cameraController->AddTarget(DuelCameraAngle::Gameplay, {points.at(0)->Owner(), points.at(1)->Owner()});
    board.cameraController->SetActiveCamera(DuelCameraAngle::TutorialIntro);
}

Routine TutorialSetupState::Enumerator() {
    TutorialBlackboard& board = Blackboard();
    board.player1Spawner->Activate();
    const Ref<Character> player = CharacterBuilder(board.player1Spawner->FirstTarget())
                                      .Weapon(board.weapon)
                                      .Color(MatCapColor(board.progress->Profile()->Color()).ToVector2())
                                      .Build();
    board.player1 = player;
    player->ResetAim();
    player->SetShooting(false);
    player->SetGodModeEnabled(true);
    while (!player->GetInfo().IsInitialized()) co_await NextFrame();

    // Replaces the controller found in the scene. It is given the address of the blackboard's
    // selector, so the blackboard must outlive it.
    board.poseController =
        PoseControllerBuilder().AddCharacter(player).AddTargetSelector(&board.poseTargetSelector).Build();
    player->SetVisibility(false);
    ChangeState<TutorialLearnControlsState>();
}

// Uses player1, so this state may be left only once its routine has built the character.
void TutorialSetupState::Exit() {
    TutorialBlackboard& board = Blackboard();
    board.poseTargetSelector.SetSource(board.player1);
    board.poseTargetSelector.SetProjector(board.cameraController);
    board.cameraController->FocusTarget(DuelCameraAngle::TutorialCelebration, board.player1->Owner());
}

Routine TutorialTeardownState::Enumerator() {
    Blackboard().player1->SetTarget(nullptr);
    // TutorialCompletedState has already called this on its way here, while a duel has not, so it
    // must bear being called twice.
    Blackboard().spawnTargets->Teardown();
    co_await NextFrame();
    Blackboard().gameMode->Communication()->End();
    if (ApplicationEnvironment::InMode(EnvironmentMode::Auto)) Helpers::SceneHelper::Reboot();
}

}  // namespace Brennik::Tolvik
