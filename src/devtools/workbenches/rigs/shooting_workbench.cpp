/*
 * Builds the scene's character, and each update turns it towards the target that the selector
 * picks. SpawnCharacter has to finish first, since it fills in the camera, player and pose
 * controller that the update uses. StartTargets and StopTargets then tie a spawner's events to the
 * selector and untie them again.
 */
#include "devtools/workbenches/rigs/shooting_workbench.h"

#include "characters/character_builder.h"
#include "props/spawners/character_spawner.h"
#include "props/spawners/targets/target_spawner.h"
#include "props/targets/spawn_target.h"
#include "stage/camera/camera_arena_setup.h"

namespace Brennik::Tolvik {

Routine ShootingWorkbench::SpawnCharacter(DuelCameraAngle angle) {
    duelCamera = Scenes::Find<DuelCamera>();
    duelCamera->AddTarget(angle, Scenes::Find<CameraArenaSetup>()->EstablishingShotPoi());
    duelCamera->SetActiveCamera(angle);

    const Ref<AbstractCharacterSpawner> spawner = Scenes::Find<AbstractCharacterSpawner>();
    // The spawner is activated before FirstTarget is asked for the character to build on.
    spawner->Activate();
    player = CharacterBuilder(spawner->FirstTarget()).Weapon(startingWeapon).Build();
    player->ResetAim();
    player->SetShooting(true);
    while (!player->GetInfo().IsInitialized()) co_await NextFrame();

    poseController = object->AddComponent<PoseController>();
    poseController->AddConstraintGroup(player->PoseConstraints(), true);
    targetSelector.SetSource(player);
    targetSelector.SetProjector(duelCamera);
    // The character gets the address of the selector itself, so a change of target needs no
    // further SetTarget call.
    if (lookAtTarget) player->SetTarget(&targetSelector);
}

void ShootingWorkbench::StartTargets(ITargetSpawner& spawner) {
    // Subscribing before Activate lets targets that appear during activation reach the selector
    // too.
    spawner.OnItemAdded.Add(this, &ShootingWorkbench::OnItemAdded);
    spawner.OnItemRemoved.Add(this, &ShootingWorkbench::OnItemRemoved);
    spawner.Activate();
}

void ShootingWorkbench::StopTargets(ITargetSpawner& spawner) {
    // Teardown runs while the handlers are still attached, so removals it reports still take
    // targets out of the selector.
    spawner.Teardown();
    spawner.OnItemAdded.RemoveAll(this);
    spawner.OnItemRemoved.RemoveAll(this);
}

void ShootingWorkbench::OnItemAdded(Ref<SpawnTarget> target) { targetSelector.AddTarget(target); }
void ShootingWorkbench::OnItemRemoved(Ref<SpawnTarget> target) { targetSelector.RemoveTarget(target); }

void ShootingWorkbench::OnWorkbenchUpdate() {
    targetSelector.SetSource(player);  // the barrel goes with each weapon
    // The order matters: the target is worked out from the barrel set above, and the pose step
    // then follows that target.
    targetSelector.CalculateTarget();
    poseController->Step();
}

}  // namespace Brennik::Tolvik
