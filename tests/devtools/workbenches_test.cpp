#include "support/world_test.h"

namespace Brennik {
namespace {

std::vector<std::string> WorkbenchNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProjectPath("content/scenes/workbenches"))) {
        if (entry.path().extension() == ".yaml") names.push_back(entry.path().stem());
    }
    std::ranges::sort(names);
    return names;
}

std::map<Path, std::string> FilesIn(const Path& folder) {
    std::map<Path, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry] = Files::Read(entry).value_or("");
    return files;
}

class EveryWorkbench : public testing::TestWithParam<std::string> {};

TEST_P(EveryWorkbench, TakesAllItsKeysAndButtonsAndLeavesTheSaveAlone) {
    const TemporaryFolder data;
    const TemporaryFolder pictures;
    Files::Write(data.GetPath() / "preferences.json", "{}");
    const auto before = FilesIn(data.GetPath());

    // Gizmos run only when something is drawn.
    const ProgramRun run =
        RunPlaytest({"--dev", "--scene", GetParam(), "--data-dir", data.GetPath(), "--size", "640x360"},
                    fmt::format("wait 1\nexercise\nshot \"{}/last.png\"", pictures.GetPath().string()));

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(FilesIn(data.GetPath()), before);
    EXPECT_NE(Files::Read(ProjectPath("docs/workbenches.md"))->find("`" + GetParam() + "`"), std::string::npos)
        << "docs/workbenches.md has no line for it";
}
INSTANTIATE_TEST_SUITE_P(Scene, EveryWorkbench, testing::ValuesIn(WorkbenchNames()), [](const auto& scene) {
    std::string name = scene.param;
    std::erase(name, '-');
    return name;
});

TEST(Workbenches, AreRefusedWithoutDev) {
    const ProgramRun run = RunPlaytest({"--scene", "WorkbenchWeapons"}, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("start it with --dev"), std::string::npos) << run.err;
}

TEST(Workbenches, AreExercisedByTheirLegendAndTheirButtons) {
    for (const auto& [scene, pressed] :
         {std::pair{"WorkbenchProps", "key [Alpha5] Character fall"}, std::pair{"WorkbenchMatCaps", "Game Textures"}}) {
        const ProgramRun run = RunPlaytest({"--dev", "--scene", scene}, "exercise");
        EXPECT_NE(run.out.find(pressed), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace Brennik
