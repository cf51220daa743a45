#include "bots/dirad/dirad_extender.h"
#include "devtools/workbenches/workbench.h"
#include "engine/gui/gui.h"
#include "modes/duel/arena/duel_arena.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

namespace {

/// The scene's arena without the duel around it. The first spawner's character is player 1.
class AbstractArenaWorkbench : public AbstractWorkbench {
protected:
    void SpawnPlayers() {
        const std::vector<Ref<CharacterSpawner>> spawners = Scenes::FindAll<CharacterSpawner>();
        for (const Ref<CharacterSpawner>& spawner : spawners) spawner->Activate();
        duelCamera = Scenes::Find<DuelCamera>();
        arena = Scenes::Find<DuelArena>();
        arena->SetPlayer1(spawners.at(0)->FirstTarget());
        arena->SetPlayer2(spawners.at(1)->FirstTarget());
    }

    void OnGUIWorkbench() override {
        const Gui::Group row = Gui::Row();
        if (arena) Gui::Panel(arena->Identifier());
    }

    Ref<DuelArena> arena;
    Ref<DuelCamera> duelCamera;
};

/// The player against a bot.
class WorkbenchArena final : public AbstractArenaWorkbench {
public:
    Routine Setup() override {
        SpawnPlayers();
        duelCamera->AddTarget(DuelCameraAngle::Gameplay, arena->PlayerTransforms());
        const Ref<Character> player1 = CharacterBuilder(arena->Player1()).Weapon(weapon).Color({0.54f, 0.95f}).Build();
        const auto bot = std::make_shared<DiradExtender>();
        bot->Stats(PlayerStatsStub()).Limits(diradLimits).Target(player1->GetInfo());
        const Ref<Character> player2 =
            CharacterBuilder(arena->Player2()).Weapon(weapon).Color({0.54f, 0.9f}).Extend(bot).Build();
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
    void OnWorkbenchUpdate() override { poseController->Step(); }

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
        SpawnPlayers();
        while (!arena->IsReady()) co_await NextFrame();
        co_await PrepareRoutine();
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::R, [this] { Start(arena->Cleanup()); }, "Reset"},
            {Key::Alpha1, [this] { Start(PrepareRoutine()); }, "Next entry point"},
            {Key::Space, [this] { arena->EnterMode(); }, "Enter Arena"},
        };
    }

private:
    Routine PrepareRoutine() {
        arena->ExitMode();
        co_await arena->ResetMode();
    }
};

/// The same, with keys for whom the camera follows and from which angle.
class WorkbenchDomeCamera final : public WorkbenchEntryPoints {
public:
    std::vector<WorkbenchAction> Actions() override {
        using enum DuelCameraAngle;
        const std::vector first{arena->Player1()->Owner()};
        const std::vector second{arena->Player2()->Owner()};
        std::vector<WorkbenchAction> actions = WorkbenchEntryPoints::Actions();
        actions.insert(
            actions.end(),
            {
                {Key::Keypad1, [=, this] { duelCamera->AddTarget(Gameplay, first); }, "Add Character 1"},
                {Key::Keypad2, [=, this] { duelCamera->AddTarget(Gameplay, second); }, "Add Character 2"},
                {Key::Keypad4, [=, this] { duelCamera->RemoveTarget(Gameplay, first); }, "Remove Character 1"},
                {Key::Keypad5, [=, this] { duelCamera->RemoveTarget(Gameplay, second); }, "Remove Character 2"},
                {Key::Keypad7, [this] { duelCamera->SetActiveCamera(Gameplay); }, "Set Camera Angle: Default"},
                {Key::Keypad8, [this] { duelCamera->SetActiveCamera(Establishing); }, "Set Camera Angle: Establishing"},
            });
        return actions;
    }
};

}  // namespace

REGISTER(WorkbenchArena)
REGISTER(WorkbenchEntryPoints)
REGISTER(WorkbenchDomeCamera)

}  // namespace Brennik::Tolvik
