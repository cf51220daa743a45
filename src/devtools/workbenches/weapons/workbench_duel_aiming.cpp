/*
 * Places two characters opposite each other and throws them together on a button or on a timer.
 * Setup loads the sounds, builds both characters, links their aiming and starts them shooting;
 * only then are the buttons drawn. SelectMode is the one way between manual, automatic and reset,
 * and it stops a running timer before doing anything else. The derived workbenches reuse all of
 * this, one of them after loading an audio scene.
 */
#include "characters/character_builder.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "devtools/workbenches/workbench.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "framework/scenes/scene_helper.h"
#include "platform/input/character_input.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/duel_camera.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

/// The player opposite a dummy, with buttons that throw the two at each other, once or every few seconds.
class AbstractAimingWorkbench : public AbstractWorkbench {
public:
    Routine Setup() override {
        poseController->SetIsAiming(true);
        player1Spawner->Activate();
        player2Spawner->Activate();
        WeaponDependency sounds(weaponCase);
        // Waited for before the characters are built, so no shot is fired before the load has
        // finished.
        co_await sounds.Load({});
        CharacterBuilder(Player1()).Weapon(weaponCase->Default()).Build();
        CharacterBuilder(Player2()).Weapon(weaponCase->RandomSkin()).Input(std::make_shared<NullInput>()).Build();
        // Both characters have to be initialized before they are framed, linked and set to shoot
        // below.
        co_await Until([this] { return Player1()->GetInfo().IsInitialized() && Player2()->GetInfo().IsInitialized(); });

        cam->AddTarget(DuelCameraAngle::Gameplay, {Player1()->Owner(), Player2()->Owner()});
        // The search takes the groups that exist at this moment, so it stands after the wait for
        // both characters; one that appears later would not be linked.
        for (const Ref<IPoseConstraintGroup>& group : Scenes::FindAll<IPoseConstraintGroup>()) {
            poseController->AddConstraintGroup(group, true);
        }
        poseController->Step();
        StartDuel();
        // Set last, because the buttons act on both characters and would otherwise be usable while
        // they are still being built.
        guiReady = true;
    }

    // Its keys are offered inside an editor alone, and the game runs in none: the buttons are the only way to act.
    std::vector<WorkbenchAction> Actions() override { return {}; }

private:
    enum class Mode { NotSelected, Auto, Manual };

    static constexpr float ballisticDuration = 5;  // seconds from one automatic launch to the next

    Ref<Character> Player1() const { return player1Spawner->FirstTarget(); }
    Ref<Character> Player2() const { return player2Spawner->FirstTarget(); }

    void OnGUIWorkbench() override {
        if (!guiReady) return;
        const float fontSize = std::trunc(Screen::Size().y * 0.02f);
        const auto button = [&](std::string text, bool enabled = true) {
            return Gui::Button(std::move(text), {.height = 3 * fontSize, .fontSize = fontSize, .enabled = enabled});
        };
        {
            const Gui::Group row = Gui::Row();
            // Seconds until the next launch, rounded: at 1.2 the rest is 3.8 and the button reads
            // "Auto 4". At zero, as in the other modes, no number is shown.
            const std::string left =
                ballisticTime > 0 ? std::to_string(RoundToInt(ballisticDuration - ballisticTime)) : "";
            // The button of the current mode is disabled, so pressing it can't restart the mode;
            // for Auto that would reset the countdown.
            if (button("Manual", mode != Mode::Manual)) SelectMode(Mode::Manual);
            if (button("Auto " + left, mode != Mode::Auto)) SelectMode(Mode::Auto);
        }
        const Gui::Group column = Gui::Column({.width = 12 * fontSize});
        if (button("Reset")) SelectMode(Mode::NotSelected);
        Gui::Space(fontSize);
        // The mode is tested first, so the button is drawn in manual mode alone.
        if (mode == Mode::Manual && button("Ballistics")) Ballistics();
    }

    void SelectMode(Mode value) {
        // Stopping the old routine first keeps two timers from advancing the same field and
        // launching twice.
        autoBallistics.Stop();
        mode = value;
        // Cleared before the routine starts, since AutoBallistics sets its own starting time,
        // which a later clearing could wipe out.
        ballisticTime = 0;
        if (mode == Mode::Auto) autoBallistics = Start(AutoBallistics());
        if (mode == Mode::NotSelected) ResetPlayer();
    }

    Routine AutoBallistics() {
        // Starts half-way, at 2.5 of 5 seconds, so the first launch comes after 2.5 seconds and
        // later ones after about 5.
        for (ballisticTime = ballisticDuration / 2;; ballisticTime += Time::Delta()) {
            if (ballisticTime >= ballisticDuration) {
                Ballistics();
                // Restarts at zero and drops the overshoot: a launch at 5.02 doesn't shorten the
                // next wait by 0.02.
                ballisticTime = 0;
            }
            // The loop has no end of its own, so this wait is what lets the game go on between
            // steps; SelectMode stops the routine.
            co_await NextFrame();
        }
    }

    void StartDuel() {
        for (const Ref<Character>& player : {Player1(), Player2()}) {
            player->SetShooting(true);
            player->ChangeState(Character::CharacterState::Exit);
        }
    }

    void Ballistics() {
        // Both positions are read before either character falls or is thrown, so the second throw
        // still aims at where the first one started.
        const Vec3 first = Player1()->Owner()->Position();
        const Vec3 second = Player2()->Owner()->Position();
        Player1()->Fall();
        Player2()->Fall();
        JellyForce::Ballistic(Player1()->GetSoftbodyController()->Actor(), first, second, 50);
        // Start and goal are swapped compared with the line above, which sends the two towards
        // each other.
        JellyForce::Ballistic(Player2()->GetSoftbodyController()->Actor(), second, first, 10);
    }

    void ResetPlayer() {
        // Stops whatever routines this workbench still runs, so nothing launches the characters
        // while they are put back.
        StopAllRoutines();
        // The roots go to their spawners' positions, one turned right and the other left, before
        // ResetBody below brings the soft bodies along.
        Player1()->Owner()->SetPose(player1Spawner->Owner()->Position(), LookRotation(Axis::Right));
        Player2()->Owner()->SetPose(player2Spawner->Owner()->Position(), LookRotation(Axis::Left));
        poseController->ResetAllPoseRotations();
        for (const Ref<Character>& player : {Player1(), Player2()}) {
            player->GetSoftbodyController()->ResetBody();
            player->ChangeState(Character::CharacterState::Enter);
        }
    }

    Ref<DuelCamera> cam;
    Ref<WeaponCase> weaponCase;
    Ref<CharacterSpawner> player1Spawner;
    Ref<CharacterSpawner> player2Spawner;
    Ref<PoseController> poseController;

    bool guiReady = false;
    Mode mode = Mode::NotSelected;
    // Kept so that SelectMode can stop the automatic launches without touching other routines.
    RoutineHandle autoBallistics;
    float ballisticTime = 0;

    REFLECT(AbstractAimingWorkbench, Component, cam, weaponCase, player1Spawner, player2Spawner, poseController)
};

/// For watching two characters keep their aim while they tumble. It loads the sounds itself.
class WorkbenchDuelAiming : public AbstractAimingWorkbench {
public:
    Routine Setup() override {
        // Waited for first, so the audio scene is there before the base Setup loads the weapon's
        // sounds.
        co_await Helpers::SceneHelper::LoadScene("Audio");
        co_await AbstractAimingWorkbench::Setup();
    }
};

/// For listening to jumps and landings.
class JumpSounds : public AbstractAimingWorkbench {};

/// For listening to shots on each material.
class WorkbenchMaterialHitSounds : public AbstractAimingWorkbench {};

REGISTER(WorkbenchDuelAiming)
REGISTER(JumpSounds)
REGISTER(WorkbenchMaterialHitSounds)

}  // namespace Brennik::Tolvik
