/*
 * Sets up and plays a duel between the player and a bot. TutorialPrepareDuelState builds the bot
 * as player2 and points both characters at each other, and TutorialFirstDuelState runs until the
 * bot is dead, then goes to teardown. Both rely on the player1 and pose controller that
 * TutorialSetupState left on the blackboard.
 */
#include "modes/tutorial/duel_states.h"

#include "bots/dirad/dirad_extender.h"
#include "bots/skill/player_stats_collection.h"
#include "modes/tutorial/framing_states.h"
#include "modes/tutorial/tutorial_blackboard.h"

namespace Brennik::Tolvik {

Routine TutorialPrepareDuelState::Enumerator() {
    TutorialBlackboard& board = Blackboard();
    const auto bot = std::make_shared<DiradExtender>();
    bot->Stats(board.diradStats->GetPreset(0)).Limits(board.diradLimits).Target(board.player1->GetInfo());
    board.player2Spawner->Activate();
    board.player2 = CharacterBuilder(board.player2Spawner->FirstTarget()).Weapon(board.weapon).Extend(bot).Build();

    // Both are held from shooting until TutorialFirstDuelState enters, so neither can fire while
    // the bot is still initializing.
    for (const Ref<Character>& duellist : {board.player1, board.player2}) {
        duellist->ResetAim();
        duellist->SetShooting(false);
        board.poseController->AddConstraintGroup(duellist->PoseConstraints(), true);
    }
    board.player1->SetTarget(board.player2->PoseAimTarget());
    board.player2->SetTarget(board.player1->PoseAimTarget());

    while (!board.player2->GetInfo().IsInitialized()) co_await NextFrame();
    // Point 0 follows the player and point 1 the opponent; the gameplay camera frames both.
    board.cameraSetup->GameplayPoi().at(1)->SetTarget(board.player2->Owner());
    co_await board.player2->EnableSoftbody();
    ChangeState<TutorialFirstDuelState>();
}

void TutorialFirstDuelState::Enter() {
    const TutorialBlackboard& board = Blackboard();
    board.cameraController->SetActiveCamera(DuelCameraAngle::Gameplay);
    for (const Ref<Character>& duellist : {board.player1, board.player2}) {
        duellist->SetShooting(true);
        duellist->SetPinnedState(PinnedState::Frozen);
        duellist->ChangeState(Character::CharacterState::Enter);
    }
}

void TutorialFirstDuelState::OnUpdate() {
    const TutorialBlackboard& board = Blackboard();
    if (board.poseController) board.poseController->Step();
    // Only the bot's death ends the duel. TutorialSetupState put player1 in god mode, so there is
    // no branch for losing.
    if (!board.player2->GetInfo().Body.Alive()) ChangeState<TutorialTeardownState>();
}

void TutorialFirstDuelState::Exit() {
    const TutorialBlackboard& board = Blackboard();
    // Only the bot's target is dropped here; TutorialTeardownState clears player1's.
    board.player2->SetTarget(nullptr);
    for (const Ref<Character>& duellist : {board.player1, board.player2}) {
        duellist->SetShooting(false);
        duellist->ChangeState(Character::CharacterState::Exit);
    }
}

}  // namespace Brennik::Tolvik
