/*
 * Pairs a character's weapon rack with a single target spawner, so that any weapon can be tried on
 * any listed target. Setup loads the audio scene, then spawns the character, then builds the rack
 * around it. Left and right change the weapon, while up and down swap the spawner's template and
 * put up a fresh target at once.
 */
#include "devtools/workbenches/rigs/shooting_workbench.h"
#include "devtools/workbenches/rigs/weapon_rack.h"
#include "engine/core/log.h"
#include "framework/scenes/scene_helper.h"
#include "props/spawners/targets/simple_spawners.h"
#include "props/targets/spawn_target.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// Puts up one target after another, to hear each weapon hit it.
class WorkbenchAudioTesting final : public ShootingWorkbench {
public:
    void OnValidate() override {
        // Drops empty entries as well as templates without a SpawnTarget, with a log line for
        // each, so StepTarget can pass on what is left without checking it.
        std::erase_if(spawnTargets, [](const Template& entry) {
            const bool isTarget = entry && entry->GetComponent<SpawnTarget>();
            if (!isTarget) Log::Info("Assign a SpawnTarget");
            return !isTarget;
        });
    }

    Routine Setup() override {
        targetSpawner = Scenes::Find<SimpleSpawner>();
        co_await Helpers::SceneHelper::LoadScene("Audio");
        co_await SpawnCharacter(DuelCameraAngle::Gameplay);
        // Held in an optional because it takes the player, and so can't be built until
        // SpawnCharacter has finished.
        rack.emplace(weapons, player, startingSkin);
        rack->NextWeapon();
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Alpha1, [this] { SpawnProp(); }, "Spawn Prop"},
            {Key::Alpha2, [this] { StopTargets(*targetSpawner); }, "Deactivate Prop"},
            {Key::Right, [this] { rack->NextWeapon(); }, "Next Weapon"},
            {Key::Left, [this] { rack->PreviousWeapon(); }, "Previous Weapon"},
            {Key::Down, [this] { StepTarget(1); }, "Next Target"},
            {Key::Up, [this] { StepTarget(-1); }, "Previous Target"},
            {Key::RightControl, [this] { rack->NextSkin(); }, "Next Skin"},
        };
    }

private:
    void SpawnProp() {
        StopTargets(*targetSpawner);
        StartTargets(*targetSpawner);
    }

    void StepTarget(int direction) {
        if (spawnTargets.empty()) return Log::Warning("There are no targets to choose from");
        // A step may leave the range, which WrapIndex deals with: with three targets, a step down
        // from 2 hands it 3.
        currentSpawnTargetIndex = Armory::WrapIndex(currentSpawnTargetIndex + direction, int(spawnTargets.size()));
        // The template has to change before SpawnProp, which stops the old target and starts one
        // from the new template.
        targetSpawner->SetSpawnTargetTemplate(spawnTargets[currentSpawnTargetIndex]);
        SpawnProp();
    }

    Ref<Armory> weapons;
    WeaponSkin startingSkin = WeaponSkin::Default;
    std::vector<Template> spawnTargets;

    std::optional<WeaponRack> rack;
    Ref<SimpleSpawner> targetSpawner;
    // Before the first entry, so the first step down lands on 0. Until a step is made, the spawner
    // uses the template it already has.
    int currentSpawnTargetIndex = -1;

    REFLECT(WorkbenchAudioTesting, ShootingWorkbench, weapons, startingSkin, spawnTargets)
};

REGISTER(WorkbenchAudioTesting)

}  // namespace Brennik::Tolvik
