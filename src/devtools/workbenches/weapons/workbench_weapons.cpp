/*
 * Gives one character the weapons of an armory through a WeaponRack and shows the current weapon's
 * figures on the screen. Setup builds the character, creates the rack around it, and then waits
 * for it before switching on shooting and aiming. The keys go through the rack, while the GUI and
 * the gizmos read the weapon from the character on each draw, so they follow a change by
 * themselves.
 */
#include "characters/character_builder.h"
#include "devtools/workbenches/rigs/weapon_rack.h"
#include "devtools/workbenches/workbench.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "projectiles/projectile.h"
#include "projectiles/trajectory_utils.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/camera_arena_setup.h"
#include "stage/camera/duel_camera.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// One character to try every weapon and skin with.
class WorkbenchWeapons : public AbstractWorkbench {
public:
    // Accepts an absent target, but clears one that can't be aimed at, so Setup treats it as if
    // none were set.
    void OnValidate() override {
        if (!target || target->GetComponent<IPoseControllable>()) return;
        Log::Error("Target requires an IPoseControllable");
        target = {};
    }

    Routine Setup() override {
        characterSpawner->Activate();
        player = CharacterBuilder(characterSpawner->FirstTarget())
                     .Weapon(startingWeapon->Default())
                     .Color({0.5163595f, 0.95f})
                     .Build();
        // In the default skin: the starting skin is only where the skin key starts from.
        rack.emplace(armory, player, startingSkin);
        // Hold and not ChangeWeapon, because the character was just built with this weapon. It
        // only sets the index that the next and previous keys count from, and loads the sounds.
        rack->Hold(startingWeapon);
        // Comes after the rack is made, so the sounds can load during the wait.
        co_await Until([this] { return player->GetInfo().IsInitialized(); });
        player->SetShooting(true);
        player->SetGodModeEnabled(true);
        // The arena setup is read only when there is a camera, so a scene without a camera needs
        // neither.
        if (duelCamera) {
            duelCamera->AddTarget(DuelCameraAngle::Establishing, cameraArenaSetup->EstablishingShotPoi());
            duelCamera->SetActiveCamera(DuelCameraAngle::Establishing);
        }
        const Ref<PoseController> poseController = object->AddComponent<PoseController>();
        poseController->AddConstraintGroup(player->PoseConstraints(), true);
        poseController->SetIsAiming(true);
        // Without a target the character is explicitly given none.
        player->SetTarget(target ? target->GetComponent<IPoseControllable>() : nullptr);
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Space, [this] { rack->ChangeWeapon(armory->GetRandomWeaponCase()); }, "Random weapon"},
            {Key::Right, [this] { rack->NextWeapon(); }, "Next weapon"},
            {Key::Left, [this] { rack->PreviousWeapon(); }, "Previous weapon"},
            {Key::D, CleanupProjectiles, "Cleanup active projectiles"},
            {Key::Alpha4, [this] { Scenes::ReplaceAll(object->GetScene()->Name()); }, "Reload Scene"},
            {Key::Up, [this] { rack->NextSkin(); }, "Next Skin"},
        };
    }

    // Draws the bullet's path from the barrel to the target, which needs both a built player and a
    // target.
    void OnGizmos() override {
        if (!player || !target) return;
        const WeaponInfo& weapon = player->GetInfo().Weapon;
        // Weapons whose bullets ignore gravity have no curve to show, so nothing is drawn for
        // them.
        if (!weapon.WeaponData()->bulletAffectedByGravity) return;
        TrajectoryDrawingUtils::GizmosDrawTrajectory(weapon.BarrelEndPosition(), target->Position(),
                                                     weapon.WeaponData()->speed, Color::Magenta);
    }

private:
    void OnGUIWorkbench() override {
        // Nothing is built yet before Setup. Setup makes the rack right after the player, with no
        // wait between, so a player that is set means that the rack can be read below too.
        if (!player) return;
        const WeaponInfo& weapon = player->GetInfo().Weapon;
        const WeaponItem& item = *weapon.WeaponData();
        const Gui::Group row = Gui::Row();
        Gui::Panel(fmt::format("Weapon: {} ({})\nRate of fire: {}\nClip size: {}\nReload cooldown: {}", item.Name(),
                               rack->CurrentWeaponIndex(), item.rateOfFire, item.clipSize, item.reloadCooldown));
        // This panel shows the weapon's running state. Its last figure counts the bullets in the
        // clip at the moment, while the first panel gives the clip size from the weapon's data: 7
        // here against 30 there means that 23 are spent.
        Gui::Panel(fmt::format("Cooldown: {:.2f}\nActive bullets: {}\nClip size: {}", weapon.RemainingCooldown(),
                               weapon.ActiveProjectiles(), weapon.DebugWeaponShootLimitations()->BulletsInClip()));
        Gui::FlexibleSpace();
    }

    static void CleanupProjectiles() {
        // Destroys the object that carries the projectile and not just the component, so nothing
        // of the bullet stays in the scene.
        for (const Ref<Projectile>& projectile : Scenes::FindAll<Projectile>()) Destroy(projectile->Owner());
    }

    Ref<Armory> armory;
    Ref<WeaponCase> startingWeapon;
    WeaponSkin startingSkin = WeaponSkin::Default;
    Ref<CharacterSpawner> characterSpawner;
    Ref<DuelCamera> duelCamera;  // optional
    Ref<CameraArenaSetup> cameraArenaSetup;
    Ref<Object> target;  // optional

    Ref<Character> player;
    // Optional because it can't be made before Setup has built the player that it hands weapons
    // to.
    std::optional<WeaponRack> rack;

    REFLECT(WorkbenchWeapons, Component, armory, startingWeapon, startingSkin, characterSpawner, duelCamera,
            cameraArenaSetup, target)
};

REGISTER(WorkbenchWeapons)

}  // namespace Brennik::Tolvik
