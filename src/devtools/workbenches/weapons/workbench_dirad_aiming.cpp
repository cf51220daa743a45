/*
 * Sets a player and a bot with the same weapon against each other, and lets keys start the
 * shooting, move player 1 and change both weapons. Setup activates the spawners before building,
 * because both characters are fetched from them on each use. It records the starting positions for
 * the reset and then aims each at the other. The weapon selector is a separate component that
 * remembers the current case.
 */
#include "bots/dirad/dirad_extender.h"
#include "characters/jelly/softbody_controller.h"
#include "devtools/workbenches/workbench.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/duel_camera.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// Steps through an armory.
class WorkbenchWeaponSelector : public Component {
public:
    // Set on creation, so that Setup already finds a current weapon to build both characters with.
    void OnCreate() override { currentWeapon = startingWeapon; }

    Ref<WeaponCase> CurrentWeapon() const { return currentWeapon; }
    Ref<WeaponCase> NextWeapon() { return Step(1); }
    Ref<WeaponCase> PreviousWeapon() { return Step(-1); }

private:
    // Moves from the position of the current case, in the direction given by the sign, and
    // remembers the result. Each step therefore continues from the last one: next followed by
    // previous returns to the same case if the armory's search is symmetric.
    Ref<WeaponCase> Step(int direction) {
        const int index = armory->GetIndexForWeaponCase(currentWeapon);
        currentWeapon = armory->GetWeaponCase(armory->FindWeaponCaseIndex(index, direction, WeaponType::Unspecified));
        return currentWeapon;
    }

    Ref<Armory> armory;
    Ref<WeaponCase> startingWeapon;
    Ref<WeaponCase> currentWeapon;

    REFLECT(WorkbenchWeaponSelector, Component, armory, startingWeapon)
};

/// The player against a bot, neither of whom can be hurt.
class WorkbenchDiradAiming : public AbstractWorkbench {
public:
    Routine Setup() override {
        constexpr Vec2 color{0.54f, 0.95f};
        // The selector has to sit on the same object as this workbench.
        weaponSelector = GetComponent<WorkbenchWeaponSelector>();
        const Ref<PoseController> poseController = object->AddComponent<PoseController>();
        poseController->SetIsAiming(true);
        player1Spawner->Activate();
        player2Spawner->Activate();
        CharacterBuilder(Player1()).Weapon(weaponSelector->CurrentWeapon()->Default()).Color(color).Build();
        // The bot is built second, since it takes player 1's info as its target.
        DiradBuilder(Player2())
            .Weapon(weaponSelector->CurrentWeapon()->RandomSkin())
            .Color(color)
            .Stats(stats->GetPreset(0))
            .Limits(diradLimits)
            .Target(Player1()->GetInfo())
            .Build();
        // Recorded before the keys can move or topple anyone, so ResetPositions has the original
        // places to go back to.
        player1Origin = Player1()->Owner()->Position();
        player2Origin = Player2()->Owner()->Position();
        cam->AddTarget(DuelCameraAngle::Gameplay, {Player1()->Owner(), Player2()->Owner()});

        co_await Seconds(1);
        // Lists the pair in both orders, so one loop body makes player 1 aim at player 2 and the
        // reverse, and protects both.
        for (const auto& [player, other] : {std::pair(Player1(), Player2()), std::pair(Player2(), Player1())}) {
            poseController->AddConstraintGroup(player->PoseConstraints(), true);
            player->SetTarget(other->PoseAimTarget());
            player->SetGodModeEnabled(true);
        }
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Space, [this] { StartDuel(true); }, "Start duel"},
            {Key::U, [this] { StartDuel(false); }, "Unfair duel"},
            {Key::R, [this] { ResetPositions(); }, "Reset Player Positions"},
            {Key::Left, [this] { MovePlayer1(-0.5f); }, "Player 1: Move Left"},
            {Key::Right, [this] { MovePlayer1(0.5f); }, "Player 1: Move Right"},
            {Key::Z, [this] { Equip(weaponSelector->NextWeapon()); }, "Next weapon"},
            {Key::X, [this] { Equip(weaponSelector->PreviousWeapon()); }, "Previous weapon"},
        };
    }

private:
    // Asks the spawner on each call instead of keeping a reference, so it is usable only after the
    // spawner's activation.
    Ref<Character> Player1() const { return player1Spawner->FirstTarget(); }
    Ref<Character> Player2() const { return player2Spawner->FirstTarget(); }

    // Player 1 shoots in both kinds of duel. In an unfair one the bot is told not to shoot, which
    // also ends its fire if a fair duel was running.
    void StartDuel(bool isFair) {
        Player1()->SetShooting(true);
        Player2()->SetShooting(isFair);
    }

    void ResetPositions() {
        for (const auto& [player, origin] :
             {std::pair(Player1(), player1Origin), std::pair(Player2(), player2Origin)}) {
            // The root goes back first, then the body, then the character stands up; in another
            // order it could rise where it fell.
            player->SetPosition(origin);
            // Standing up moves the root to the body, so the body has to be there first.
            player->GetSoftbodyController()->ResetBody();
            player->StandUp();
        }
    }

    void MovePlayer1(float distance) {
        // Moves along the character's own right axis, not the world's: a distance of -0.5 goes
        // half a unit to its left, and a later 0.5 undoes that if it hasn't turned.
        Player1()->SetPosition(Player1()->Owner()->Position() + Player1()->Owner()->Right() * distance);
    }

    // Gives both the same case in its default skin, so the random skin that the bot got in Setup
    // is gone after the first change.
    void Equip(Ref<WeaponCase> weaponCase) {
        Player1()->InitializeWeapon(weaponCase->Default());
        Player2()->InitializeWeapon(weaponCase->Default());
    }

    Ref<DuelCamera> cam;
    Ref<CharacterSpawner> player1Spawner;
    Ref<CharacterSpawner> player2Spawner;
    Ref<DiradLimits> diradLimits;
    Ref<PlayerStatsCollection> stats;

    Vec3 player1Origin;
    Vec3 player2Origin;
    Ref<WorkbenchWeaponSelector> weaponSelector;

    REFLECT(WorkbenchDiradAiming, Component, cam, player1Spawner, player2Spawner, diradLimits, stats)
};

REGISTER(WorkbenchWeaponSelector)
REGISTER(WorkbenchDiradAiming)

}  // namespace Brennik::Tolvik
