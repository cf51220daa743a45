/*
 * Offers two ways to drive a burst spawner found in the scene. One adds a character under the
 * gameplay camera and puts up whole bursts for it to turn to. The other has no character and
 * exposes the spawner's separate steps.
 */
#include "devtools/workbenches/rigs/shooting_workbench.h"
#include "props/spawners/targets/simple_spawners.h"

namespace Brennik::Tolvik {

/// Bursts of targets, to see which of them the character turns to.
class WorkbenchTargetSelection final : public ShootingWorkbench {
public:
    Routine Setup() override {
        burstSpawner = Scenes::Find<BurstSpawner>();
        co_await SpawnCharacter(DuelCameraAngle::Gameplay);
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Alpha1, [this] { SpawnProp(); }, "Spawn Prop"},
            {Key::Alpha2, [this] { StopTargets(*burstSpawner); }, "Deactivate Prop"},
        };
    }

private:
    void SpawnProp() {
        // Stops the current burst first, so that a press replaces it rather than adding to it.
        StopTargets(*burstSpawner);
        StartTargets(*burstSpawner);
    }

    Ref<BurstSpawner> burstSpawner;
};

/// A spawner's life, one key for each step.
class SpawnerWorkbench final : public AbstractWorkbench {
public:
    Routine Setup() override {
        currentSpawner = Scenes::Find<BurstSpawner>();
        co_return;
    }

    std::vector<WorkbenchAction> Actions() override {
        // The keys call the spawner directly and keep no track of its state, so the order of the
        // steps is up to whoever presses them.
        return {
            {Key::Alpha1, [this] { currentSpawner->Activate(); }, "Spawner - Activate"},
            {Key::Alpha2, [this] { currentSpawner->Spawn(); }, "Spawner - Spawn"},
            {Key::Alpha3, [this] { currentSpawner->Deactivate(); }, "Spawner - Deactivate"},
            {Key::Alpha4, [this] { currentSpawner->Teardown(); }, "Spawner - Teardown"},
        };
    }

private:
    // Held by its base type, since the keys need only the four steps, though Setup looks for a
    // BurstSpawner.
    Ref<AbstractTargetSpawner> currentSpawner;
};

REGISTER(WorkbenchTargetSelection)
REGISTER(SpawnerWorkbench)

}  // namespace Brennik::Tolvik
