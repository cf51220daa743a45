#include "characters/character_builder.h"
#include "devtools/workbenches/workbench.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "projectiles/projectile.h"
#include "projectiles/trajectory_utils.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/camera_arena_setup.h"
#include "stage/camera/duel_camera.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

/// One character to try every weapon and skin with.
class WorkbenchWeapons : public AbstractWorkbench {
public:
    void OnValidate() override {
        if (!target || target->GetComponent<IPoseControllable>()) return;
        Log::Error("Target requires an IPoseControllable");
        target = {};
    }

    Routine Setup() override {
        characterSpawner->Activate();
        currentWeaponIndex = armory->GetIndexForWeaponCase(startingWeapon);
        player = CharacterBuilder(characterSpawner->FirstTarget())
                     .Weapon(startingWeapon->Default())
                     .Color({0.5163595f, 0.95f})
                     .Build();
        Start(LoadWeaponDSG(startingWeapon));
        co_await Until([this] { return player->GetInfo().IsInitialized(); });
        player->SetShooting(true);
        player->SetGodModeEnabled(true);
        if (duelCamera) {
            duelCamera->AddTarget(DuelCameraAngle::Establishing, cameraArenaSetup->EstablishingShotPoi());
            duelCamera->SetActiveCamera(DuelCameraAngle::Establishing);
        }
        const Ref<PoseController> poseController = object->AddComponent<PoseController>();
        poseController->AddConstraintGroup(player->PoseConstraints(), true);
        poseController->SetIsAiming(true);
        player->SetTarget(target ? target->GetComponent<IPoseControllable>() : nullptr);
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Space, [this] { ChangeWeapon(armory->GetRandomWeaponCase()); }, "Random weapon"},
            {Key::Right, [this] { StepWeapon(1); }, "Next weapon"},
            {Key::Left, [this] { StepWeapon(-1); }, "Previous weapon"},
            {Key::D, CleanupProjectiles, "Cleanup active projectiles"},
            {Key::Alpha4, [this] { Scenes::ReplaceAll(object->GetScene()->Name()); }, "Reload Scene"},
            {Key::Up, [this] { NextSkin(); }, "Next Skin"},
        };
    }

    void OnGizmos() override {
        if (!player || !target) return;
        const WeaponInfo& weapon = player->GetInfo().Weapon;
        if (!weapon.WeaponData()->bulletAffectedByGravity) return;
        TrajectoryDrawingUtils::GizmosDrawTrajectory(weapon.BarrelEndPosition(), target->Position(),
                                                     weapon.WeaponData()->speed, Color::Magenta);
    }

private:
    void OnGUIWorkbench() override {
        if (!player) return;
        const WeaponInfo& weapon = player->GetInfo().Weapon;
        const WeaponItem& item = *weapon.WeaponData();
        const Gui::Group row = Gui::Row();
        Gui::Panel(fmt::format("Weapon: {} ({})\nRate of fire: {}\nClip size: {}\nReload cooldown: {}", item.Name(),
                               currentWeaponIndex, item.rateOfFire, item.clipSize, item.reloadCooldown));
        Gui::Panel(fmt::format("Cooldown: {:.2f}\nActive bullets: {}\nClip size: {}", weapon.RemainingCooldown(),
                               weapon.ActiveProjectiles(), weapon.DebugWeaponShootLimitations()->BulletsInClip()));
        Gui::FlexibleSpace();
    }

    void ChangeWeapon(Ref<WeaponCase> weaponCase) {
        Start(LoadWeaponDSG(weaponCase));
        currentWeaponIndex = armory->GetIndexForWeaponCase(weaponCase);
        if (!weaponCase->GetWeaponBySkin(startingSkin)) startingSkin = WeaponSkin::Default;
        player->InitializeWeapon(weaponCase->GetWeaponBySkin(startingSkin));
    }

    /// Swaps the last weapon's sounds for this one's.
    Routine LoadWeaponDSG(Ref<WeaponCase> weaponCase) {
        const auto next = std::make_shared<WeaponDependency>(weaponCase);
        if (const auto last = std::exchange(weaponDependency, next)) co_await last->Unload();
        if (weaponDependency == next) co_await next->Load({});
    }

    void StepWeapon(int direction) {
        ChangeWeapon(
            armory->GetWeaponCase(armory->FindWeaponCaseIndex(currentWeaponIndex, direction, WeaponType::Unspecified)));
    }

    void NextSkin() {
        startingSkin = WeaponSkin((int(startingSkin) + 1) % int(WeaponSkins::Available.size()));
        ChangeWeapon(armory->GetWeaponCase(currentWeaponIndex));
    }

    static void CleanupProjectiles() {
        for (const Ref<Projectile>& projectile : Scenes::FindAll<Projectile>()) Destroy(projectile->Owner());
    }

    Ref<Armory> armory;
    Ref<WeaponCase> startingWeapon;
    WeaponSkin startingSkin = WeaponSkin::Default;  // and from then on the current one
    Ref<CharacterSpawner> characterSpawner;
    Ref<DuelCamera> duelCamera;  // optional
    Ref<CameraArenaSetup> cameraArenaSetup;
    Ref<Object> target;  // optional

    Ref<Character> player;
    int currentWeaponIndex = 0;
    std::shared_ptr<WeaponDependency> weaponDependency;

    REFLECT(WorkbenchWeapons, Component, armory, startingWeapon, startingSkin, characterSpawner, duelCamera,
            cameraArenaSetup, target)
};

REGISTER(WorkbenchWeapons)

}  // namespace Brennik::Tolvik
