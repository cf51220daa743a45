/*
 * Starts the tutorial and ties it to its host. OnStart fills the blackboard, the host supplies
 * progress and a weapon through Setup, and the begin event then sends the machine to
 * TutorialBootState. In Auto mode PlayAlone takes the host's part and makes the same calls itself.
 * TutorialDependency loads and unloads the scene.
 */
#include "modes/tutorial/tutorial_state_machine.h"

#include "bots/skill/player_stats_collection.h"
#include "common/application_environment.h"
#include "framework/scenes/scene_helper.h"
#include "modes/tutorial/framing_states.h"
#include "modes/tutorial/tutorial_blackboard.h"
#include "progression/player_progress_stub.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {
namespace {

constexpr const char* SceneName = "Tutorial";

}  // namespace

REGISTER(TutorialStateMachine)

void TutorialStateMachine::OnStart() {
    communication = std::make_shared<GameModeCommunication>(this);
    communication->OnBegin.Add(this, &TutorialStateMachine::OnBegin);

    TutorialBlackboard& board = CreateBlackboard();
    board.gameMode = this;
    board.player1Spawner = player1Spawner;
    board.player2Spawner = player2Spawner;
    board.spawnTargets = spawnTargets;
    board.diradStats = diradStats;
    board.diradLimits = diradLimits;
    board.weapon = armory->GetRandomWeaponCase()->RandomSkin();
    board.cameraController = Scenes::Find<DuelCamera>();
    board.cameraSetup = Scenes::Find<CameraArenaSetup>();
    board.poseController = Scenes::Find<PoseController>();

    // Comes after the blackboard is filled and OnBegin is attached, because PlayAlone writes to
    // the one and fires the other.
    if (ApplicationEnvironment::InMode(EnvironmentMode::Auto)) PlayAlone();
    board.tutorialUI.Visibility(true);
    board.tutorialUI.Trigger(UITutorialMode::ShowHandheld);
}

void TutorialStateMachine::Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset>, Ref<WeaponCase> weaponCase,
                                 WeaponSkin weaponSkin, GameMode) {
    // Falls back twice: without a case a random one is taken, and a case that lacks the skin gives
    // its default weapon. Either way this replaces the random weapon from OnStart.
    if (!weaponCase) weaponCase = armory->GetRandomWeaponCase();
    const Ref<WeaponItem> skinned = weaponCase->GetWeaponBySkin(weaponSkin);
    Blackboard().weapon = skinned ? skinned : weaponCase->Default();
    Blackboard().progress = progress;
}

void TutorialStateMachine::OnBegin(Ref<IGameMode>) {
    // Detached first, so a second begin can't restart a running tutorial.
    communication->OnBegin.Remove(this, &TutorialStateMachine::OnBegin);
    ChangeState<TutorialBootState>();
}

void TutorialStateMachine::PlayAlone() {
    // The member keeps the stub alive, since the blackboard gets only a plain reference to it.
    substituteProgress = std::make_shared<PlayerProgressStub>(0, 0, 0);
    Setup(substituteProgress.get(), {}, {}, WeaponSkin::Default, GameMode::Tournament);
    Instantiate(Blackboard().weapon->soundGroup);  // no host has loaded its sounds
    communication->Begin();
}

Routine TutorialDependency::Load(ProgressCallback onProgress) {
    co_await Helpers::SceneHelper::LoadScene(SceneName, std::move(onProgress));
    // A scene has to be loaded before it can be made active, hence the wait above.
    Helpers::SceneHelper::SetActiveScene(SceneName);
}

Routine TutorialDependency::Unload() { return Helpers::SceneHelper::UnloadScene(SceneName); }

}  // namespace Brennik::Tolvik
