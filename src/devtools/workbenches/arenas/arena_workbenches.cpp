/*
 * Tries out a scene's arena without a duel running. `FindPlayers` is the common start: it finds
 * the arena and the camera and gives the arena its two players, so each setup calls it before
 * using either. One workbench arms the players, makes the second a bot and switches the fight on
 * and off. The others leave the characters unarmed and step through entry modes, the last with
 * camera keys on top.
 */
#include "bots/dirad/dirad_extender.h"
#include "devtools/workbenches/workbench.h"
#include "engine/gui/gui.h"
#include "modes/duel/arena/duel_arena.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/camera_arena_setup.h"
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

namespace {

/// The scene's arena without the duel around it. The first spawner's character is player 1.
class AbstractArenaWorkbench : public AbstractWorkbench {
protected:
    /// Hands the arena the first character of each of the first two spawners, which it activates unless told not to.
    std::vector<Ref<CharacterSpawner>> FindPlayers(bool activateSpawners = true) {
        const std::vector<Ref<CharacterSpawner>> spawners = Scenes::FindAll<CharacterSpawner>();
        if (activateSpawners) {
            // Every spawner is activated, though only the first two supply players. This has to
            // come before `FirstTarget` is asked for them.
            for (const Ref<CharacterSpawner>& spawner : spawners) spawner->Activate();
        }
        duelCamera = Scenes::Find<DuelCamera>();
        arena = Scenes::Find<DuelArena>();
        // The order in which the spawners are found decides who is player 1. With fewer than two,
        // `at` throws.
        arena->SetPlayer1(spawners.at(0)->FirstTarget());
        arena->SetPlayer2(spawners.at(1)->FirstTarget());
        return spawners;
    }

    void OnGUIWorkbench() override {
        const Gui::Group row = Gui::Row();
        // The row stays empty until `FindPlayers` has found the arena.
        if (arena) Gui::Panel(arena->Identifier());
    }

    Ref<DuelArena> arena;
    Ref<DuelCamera> duelCamera;
};

/// The player against a bot.
class WorkbenchArena final : public AbstractArenaWorkbench {
public:
    Routine Setup() override {
        FindPlayers();
        duelCamera->AddTarget(DuelCameraAngle::Gameplay, arena->PlayerTransforms());
        const Ref<Character> player1 = CharacterBuilder(arena->Player1()).Weapon(weapon).Color({0.54f, 0.95f}).Build();
        const auto bot = std::make_shared<DiradExtender>();
        // Player 1 is built before this, because the bot takes that character's info as its
        // target.
        bot->Stats(PlayerStatsStub()).Limits(diradLimits).Target(player1->GetInfo());
        const Ref<Character> player2 =
            CharacterBuilder(arena->Player2()).Weapon(weapon).Color({0.54f, 0.9f}).Extend(bot).Build();
        // One controller poses both characters. It does not go into the scene's hands alone:
        // `OnWorkbenchUpdate` steps it.
        poseController = PoseControllerBuilder().AddCharacter(player1).AddCharacter(player2).Build();
        co_await arena->ResetMode();
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Up, [this] { SetFighting(true); }, "Arena.EnterMode()"},
            {Key::Down, [this] { SetFighting(false); }, "Arena.ExitMode()"},
        };
    }

private:
    // Relies on `Setup` having built the controller.
    void OnWorkbenchUpdate() override { poseController->Step(); }

    // Changes the arena's mode and both characters' shooting together, so that one key never
    // leaves them at odds.
    void SetFighting(bool fighting) {
        fighting ? arena->EnterMode() : arena->ExitMode();
        arena->Player1()->SetShooting(fighting);
        arena->Player2()->SetShooting(fighting);
    }

    Ref<WeaponItem> weapon;
    Ref<DiradLimits> diradLimits;
    Ref<PoseController> poseController;

    REFLECT(WorkbenchArena, AbstractWorkbench, weapon, diradLimits)
};

/// Walks through the arena's entry modes with two unarmed characters.
class WorkbenchEntryPoints : public AbstractArenaWorkbench {
public:
    Routine Setup() override {
        co_await NextFrame();
        FindPlayers();
        co_await Ready();
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::R, [this] { ResetAll(); }, "Reset"},
            {Key::Alpha1, [this] { RandomEntryPoint(); }, "Next entry point"},
            {Key::Space, [this] { EnterArena(); }, "Enter Arena"},
        };
    }

    // For the scene's buttons too.
    void EnterArena() { arena->EnterMode(); }
    // Takes the same steps as the end of the setup, so the arena is left prepared but not entered
    // until `EnterArena`.
    void RandomEntryPoint() { Start(PrepareRoutine()); }
    // Runs the cleanup alone; `PrepareRoutine` does not follow it.
    void ResetAll() { Start(arena->Cleanup()); }

protected:
    // Shared with the derived workbench, whose setup differs in how it comes by its players.
    // Asking once a frame lets the arena take as long as it needs.
    Routine Ready() {
        while (!arena->IsReady()) co_await NextFrame();
        co_await PrepareRoutine();
    }

private:
    // Leaves the current mode before the reset. The setup comes through here too, so `ExitMode` is
    // also called when no mode has been entered yet.
    Routine PrepareRoutine() {
        arena->ExitMode();
        co_await arena->ResetMode();
    }
};

/// The same, with keys for whom the camera follows and from which angle. Its characters are the scene's to spawn, in
/// the first frame.
class WorkbenchDomeCamera final : public WorkbenchEntryPoints {
public:
    Routine Setup() override {
        // Gives the scene a frame to spawn its characters. The spawners are only read below, so
        // they must hold their targets by then.
        co_await NextFrame();
        spawners = FindPlayers(false);
        cameraArenaSetup = Scenes::Find<CameraArenaSetup>();
        co_await Ready();
    }

    std::vector<WorkbenchAction> Actions() override {
        using enum DuelCameraAngle;
        std::vector<WorkbenchAction> actions = WorkbenchEntryPoints::Actions();
        // The camera's keys go behind the inherited ones, so reset, next and enter keep working
        // here. A new key must not clash with those.
        actions.insert(
            actions.end(),
            {
                {Key::Keypad1, [this] { AddCharacter1(); }, "Add Character 1"},
                {Key::Keypad2, [this] { AddCharacter2(); }, "Add Character 2"},
                {Key::Keypad4, [this] { RemoveCharacter1(); }, "Remove Character 1"},
                {Key::Keypad5, [this] { RemoveCharacter2(); }, "Remove Character 2"},
                {Key::Keypad7, [this] { ChangeCameraAngle(Gameplay); }, "Set Camera Angle: Default"},
                {Key::Keypad8, [this] { ChangeCameraAngle(Establishing); }, "Set Camera Angle: Establishing"},
            });
        return actions;
    }

    void ChangeCameraAngle(DuelCameraAngle angle) { duelCamera->SetActiveCamera(angle); }
    void AddCharacter1() { Follow(0, true); }
    void AddCharacter2() { Follow(1, true); }
    void RemoveCharacter1() { Follow(0, false); }
    void RemoveCharacter2() { Follow(1, false); }

private:
    /// Whoever the spawner holds now.
    void Follow(size_t player, bool follow) {
        const Ref<Character> character = spawners.at(player)->FirstTarget();
        // An empty spawner leaves the camera's targets as they are.
        if (!character) return;
        if (follow) {
            // Targets are added to and removed from the gameplay angle, whichever angle is active
            // at the time.
            duelCamera->AddTarget(DuelCameraAngle::Gameplay, {character->Owner()});
        } else {
            duelCamera->RemoveTarget(DuelCameraAngle::Gameplay, {character->Owner()});
        }
    }

    std::vector<Ref<CharacterSpawner>> spawners;
    Ref<CameraArenaSetup> cameraArenaSetup;
};

/// Spawns the characters of a scene whose workbench leaves its spawners alone.
class CharacterSpawnerStarter final : public Component {
    // Activates every spawner it finds, so beside a workbench that calls `FindPlayers` with its
    // default, each would be activated twice.
    void OnStart() override {
        for (const Ref<CharacterSpawner>& spawner : Scenes::FindAll<CharacterSpawner>()) spawner->Activate();
    }
};

}  // namespace

REGISTER(WorkbenchArena)
REGISTER(WorkbenchEntryPoints)
REGISTER(WorkbenchDomeCamera)
REGISTER(CharacterSpawnerStarter)
REGISTER_COMMAND(WorkbenchEntryPoints, EnterArena)
REGISTER_COMMAND(WorkbenchEntryPoints, RandomEntryPoint)
REGISTER_COMMAND(WorkbenchEntryPoints, ResetAll)
REGISTER_COMMAND(WorkbenchDomeCamera, ChangeCameraAngle)
REGISTER_COMMAND(WorkbenchDomeCamera, AddCharacter1)
REGISTER_COMMAND(WorkbenchDomeCamera, AddCharacter2)
REGISTER_COMMAND(WorkbenchDomeCamera, RemoveCharacter1)
REGISTER_COMMAND(WorkbenchDomeCamera, RemoveCharacter2)

}  // namespace Brennik::Tolvik
