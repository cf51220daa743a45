#pragma once

#include "characters/character.h"
#include "devtools/workbenches/workbench.h"
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

class ITargetSpawner;
class SpawnTarget;

/// A workbench in which the player's character aims at whichever of a spawner's targets is nearest to its barrel.
class ShootingWorkbench : public AbstractWorkbench {
protected:
    /// Arms the character of the scene's spawner, and frames the scene's establishing shot from that angle.
    Routine SpawnCharacter(DuelCameraAngle angle);
    /// Activates the spawner, and aims at what it brings.
    void StartTargets(ITargetSpawner& spawner);
    /// Takes its targets away again. Harmless when there are none.
    void StopTargets(ITargetSpawner& spawner);
    virtual void OnItemAdded(Ref<SpawnTarget> target);
    virtual void OnItemRemoved(Ref<SpawnTarget> target);

    Ref<DuelCamera> duelCamera;
    Ref<Character> player;
    PoseTargetSelector targetSelector;

private:
    void OnWorkbenchUpdate() override;

    Ref<WeaponItem> startingWeapon;
    bool lookAtTarget = true;
    Ref<PoseController> poseController;

    REFLECT(ShootingWorkbench, AbstractWorkbench, startingWeapon, lookAtTarget)
};

}  // namespace Brennik::Tolvik
