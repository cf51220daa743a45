/*
 * Runs the workbench scenes, mostly as separate runs of the program with a script, and judges them
 * by exit code, output and files left behind. One parameterized test covers each scene file found
 * under content/scenes/workbenches, so a new scene is tested as soon as it is there. The others
 * follow longer flows, scenes with missing content and the refusal to start without --dev. The
 * camera test at the end loads its scene inside the test program instead.
 */
#include "engine/canvas/button.h"
#include "engine/device/host.h"
#include "engine/scene/scene.h"
#include "stage/camera/duel_camera.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

// The names are sorted because a directory is walked in no particular order, and the tests should
// keep theirs from run to run.
std::vector<std::string> WorkbenchNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProjectPath("content/scenes/workbenches"))) {
        if (entry.path().extension() == ".yaml") names.push_back(entry.path().stem());
    }
    std::ranges::sort(names);
    return names;
}

// Comparing two such maps finds files that were added, removed or changed. A file that can't be
// read still counts by its name, with empty contents.
std::map<Path, std::string> FilesIn(const Path& folder) {
    std::map<Path, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry] = Files::Read(entry).value_or("");
    return files;
}

class EveryWorkbench : public testing::TestWithParam<std::string> {};

TEST_P(EveryWorkbench, TakesAllItsKeysAndButtonsAndLeavesTheSaveAlone) {
    const TemporaryFolder data;
    // The picture needs a folder of its own, since a new file in the data folder would count as a
    // change to the save.
    const TemporaryFolder pictures;
    Files::Write(data.GetPath() / "preferences.json", "{}");
    // A player well into the campaign, whose records and stars a workbench could strip.
    Files::Write(data.GetPath() / ("PlayerProgressStorage-" + std::string(32, '0') + ".json"),
                 R"({"sessions": 5, "profile": {"name": "Tester", "hasUpdatedName": true},
                     "onboarding": {"state": 2, "isFirstBotTournamentCompleted": true},
                     "consumables": {"coins": 3000, "medkits": 3},
                     "levels": [{"level": 1, "isCompleted": true}, {"level": 2, "isCompleted": true},
                                {"level": 3, "starsSeen": 4, "gameModes": {"modes": [
                                    {"identifier": "tournament", "starsCollected": 4, "starsTotal": 12}]}}]})");
    // Must come after the files above are written and before the program starts.
    const auto before = FilesIn(data.GetPath());

    // Gizmos run only when something is drawn.
    const ProgramRun run =
        RunPlaytest({"--dev", "--scene", GetParam(), "--data-dir", data.GetPath(), "--size", "640x360"},
                    fmt::format("wait 1\nexercise\nshot \"{}/last.png\"", pictures.GetPath().string()));

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(FilesIn(data.GetPath()), before);
    // The backquotes make the name match whole, so a longer name that merely contains it does not
    // count as its entry.
    EXPECT_NE(Files::Read(ProjectPath("docs/workbenches.md"))->find("`" + GetParam() + "`"), std::string::npos)
        << "docs/workbenches.md has no line for it";
}
INSTANTIATE_TEST_SUITE_P(Scene, EveryWorkbench, testing::ValuesIn(WorkbenchNames()), [](const auto& scene) {
    // Test names may not contain a hyphen, so WorkbenchUI-Rewards becomes WorkbenchUIRewards.
    std::string name = scene.param;
    std::erase(name, '-');
    return name;
});

// Gives an empty script when `times` is zero or less.
std::string Repeated(std::string_view lines, int times) {
    std::string script;
    while (times-- > 0) script += lines;
    return script;
}

// These wait for presses where they show no button, so `exercise` sees only their beginnings.
TEST(Workbenches, PlayTheirFlowsThrough) {
    // Each press is followed by a wait of one second, so `presses` is also the least time in
    // seconds that a flow is given to reach the log line in `end`.
    struct Flow {
        const char* scene;
        int presses;
        const char* end;
    };
    for (const auto& [scene, presses, end] : {
             Flow{"WorkbenchUI-TournamentFlow", 120, "expect log \"The tournament is over\""},
             Flow{"WorkbenchUI-Rewards", 70, "expect log \"That was the last reward\""},
             Flow{"WorkbenchUI-SkillshotFlow", 60, "expect log \"Stars of the pass\""},  // it ends by chance
         }) {
        const ProgramRun run =
            RunPlaytest({"--dev", "--scene", scene}, Repeated("tap 0.01 0.01\nwait 1\n", presses) + end);
        EXPECT_EQ(run.exitCode, 0) << scene << run.err;
    }
}

TEST(Workbenches, MissionsRepeatOnFailureAndComeRoundAfterTheLast) {
    const std::string first = "wait 1\nexpect text \"0 / 3\"\n";
    // Left fails the mission and must show "0 / 3" again. The first Right leads to the mission
    // with "0 / 4", and two more come round to "0 / 3", so the card holds three missions.
    const ProgramRun run = RunPlaytest({"--dev", "--scene", "WorkbenchMissions"},
                                       first + "key Left\n" + first + "key Right\nwait 1\nexpect text \"0 / 4\"\n" +
                                           "key Right\nwait 1\nkey Right\n" + first);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Workbenches, MissionsIgnoreTheirKeysOnACardWithoutLevels) {
    const TemporaryFolder content;
    std::filesystem::create_directories(content.GetPath() / "missions/cards");
    // Takes the place of the game's own card for this run and names no levels, so there is no
    // mission to fail or complete.
    Files::Write(content.GetPath() / "missions/cards/first_shots.yaml",
                 "{type: SponklerMissionAsset, identifier: empty, weapon: weapons/cases/revolver}");
    const ProgramRun run = RunPlaytest({"--dev", "--scene", "WorkbenchMissions", "--content", content.GetPath()},
                                       "until text \"Fail Mission\"\nkey Left\nkey Right\nexpect not log \"Result:\"");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Workbenches, SayWhatTheirSceneLacksAndGoOnWithoutIt) {
    // Each row names a scene, the list that --set empties in it and a part of the warning expected
    // in the log. The scene must still get through `exercise` and end with exit code 0.
    for (const auto& [scene, emptied, warning] : {
             std::tuple{"WorkbenchSoftbodyController", "WorkbenchSoftbodyController.characters", "character templates"},
             std::tuple{"WorkbenchCharacters", "WorkbenchCharacters.characterMaterials", "no material for"},
             std::tuple{"WorkbenchAudioTesting", "WorkbenchAudioTesting.spawnTargets", "no targets"},
             std::tuple{"CharacterDebug", "CharacterSkins.skins", "no skins"},
             std::tuple{"Fonts-UI", "CustomColorGroupAsset.value", "no theme colours"},
         }) {
        const ProgramRun run =
            RunPlaytest({"--dev", "--scene", scene, "--set", std::string(emptied) + "=[]", "--size", "640x360"},
                        fmt::format("wait 1\nexercise\nexpect log \"{}\"", warning));
        EXPECT_EQ(run.exitCode, 0) << scene << run.err;
    }
    // Where nothing can go on without the list, the scene is refused as it loads.
    const ProgramRun menu =
        RunPlaytest({"--dev", "--scene", "WorkbenchMenu", "--set", "WorkbenchMenu.effects=[]"}, "exercise");
    // A scene refused on loading ends with 1, while a start without --dev ends with 2, as tested
    // further down.
    EXPECT_EQ(menu.exitCode, 1);
    EXPECT_NE(menu.err.find("`effects` needs at least one entry"), std::string::npos) << menu.err;
}

TEST(Workbenches, AreRefusedWithoutDev) {
    const ProgramRun run = RunPlaytest({"--scene", "WorkbenchWeapons"}, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("start it with --dev"), std::string::npos) << run.err;
}

TEST(Workbenches, AreExercisedByTheirLegendAndTheirButtons) {
    // The output has to name what was pressed. The first scene shows this for a key of the legend,
    // the second for a button on the screen.
    for (const auto& [scene, pressed] :
         {std::pair{"WorkbenchProps", "key [Alpha5] Character fall"}, std::pair{"WorkbenchMatCaps", "Game Textures"}}) {
        const ProgramRun run = RunPlaytest({"--dev", "--scene", scene}, "exercise");
        EXPECT_NE(run.out.find(pressed), std::string::npos) << run.out;
    }
}

class DomeCameraWorkbench : public WorldTest {
protected:
    // The scene is loaded in this process, where no --dev switch has been given, so development
    // mode is set directly.
    DomeCameraWorkbench() { Host::SetDevelopment(true); }
};

TEST_F(DomeCameraWorkbench, ItsButtonsChangeTheCameraAngleAsItsKeysDo) {
    Scenes::Load("WorkbenchDomeCamera");
    RunSeconds(1);
    const Ref<Tolvik::DuelCamera> camera = Scenes::Find<Tolvik::DuelCamera>();
    // Establishing comes first, so that the button for the default angle has something to change
    // back.
    for (const auto& [button, angle] : {std::pair{"Set Establishing", Tolvik::DuelCameraAngle::Establishing},
                                        std::pair{"Set Default", Tolvik::DuelCameraAngle::Gameplay}}) {
        // Calls the click handler itself, so the test does not depend on where the button lies on
        // the screen.
        Scenes::FindObject(button)->GetComponent<Button>()->OnClick();
        EXPECT_EQ(camera->ActiveVirtualCamera(), angle) << button;
    }
}

}  // namespace
}  // namespace Brennik
