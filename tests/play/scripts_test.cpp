/*
 * Runs the play scripts found in the project as tests of their own, and checks the playtest tool
 * itself: its guide against its help, and its exit codes and messages for bad input. The scripts
 * are listed from their folders when the tests are registered, so a new .play file becomes a test
 * by being there. Each run is a separate program, judged by its exit code and its error output.
 */
#include "engine/core/strings.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

std::vector<std::string> ScriptsIn(std::string_view folder) {
    std::vector<std::string> scripts;
    // With an error code, a folder that doesn't exist gives an empty list instead of an exception.
    // Subfolders aren't searched, so the long scripts don't turn up among the short ones.
    std::error_code absent;
    for (const auto& entry : std::filesystem::directory_iterator(ProjectPath(folder), absent)) {
        if (entry.path().extension() == ".play") scripts.push_back(entry.path());
    }
    // The order of a directory's entries is unspecified; sorting keeps the order of the tests the
    // same everywhere.
    std::ranges::sort(scripts);
    return scripts;
}

// GoogleTest allows just letters, digits and underscores in such a name and wants it unique, which
// binds the file names of the scripts too.
std::string ScriptName(const testing::TestParamInfo<std::string>& script) { return Path(script.param).stem(); }

class Script : public testing::TestWithParam<std::string> {};

// A script whose first line is "# options: ..." runs with those.
TEST_P(Script, PlaysToItsEnd) {
    constexpr std::string_view Prefix = "# options: ";
    const std::string script = *Files::Read(GetParam());
    const std::string firstLine = script.substr(0, script.find('\n'));
    // The whole script is passed on, first line included, as the tool reads "#" as the start of a
    // comment.
    const ProgramRun run = RunPlaytest(
        firstLine.starts_with(Prefix) ? Split(firstLine.substr(Prefix.size()), ' ') : std::vector<std::string>(),
        script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}
INSTANTIATE_TEST_SUITE_P(Short, Script, testing::ValuesIn(ScriptsIn("tests/play")), ScriptName);
INSTANTIATE_TEST_SUITE_P(Slow, Script, testing::ValuesIn(ScriptsIn("tests/play/long")), ScriptName);

// The guide has a line for each option of the game and of the tool, and gives the default that the help gives.
TEST(PlaytestTool, ItsGuideNamesEveryOptionAndItsDefault) {
    const std::string guide = *Files::Read(ProjectPath("docs/playtest.md"));
    for (const char* program : {"sponkler", "sponkler-playtest"}) {
        const ProgramRun help = RunProgram(program, {"--help"});
        ASSERT_EQ(help.exitCode, 0) << program;
        for (const std::string& line : Split(help.out, '\n')) {
            const size_t start = line.find("--");
            // Takes lines where nothing but spaces and a short "-h," stands before the "--". A
            // "--" in the middle of a sentence has other letters before it and is skipped.
            if (start == std::string::npos || line.find_first_not_of(" -h,") < start) continue;
            const std::string option = line.substr(start, line.find_first_of(" =", start) - start);
            size_t named = guide.find("`" + option);
            // The name must end with a backquote or a space in the guide, at index 0 or 1 of this
            // string; npos is greater than 1 as well. Otherwise a longer option that begins with
            // the same letters would pass for this one.
            while (named != std::string::npos && std::string_view("` ").find(guide[named + option.size() + 1]) > 1)
                named = guide.find("`" + option, named + 1);
            ASSERT_NE(named, std::string::npos) << option << " of " << program << " isn't in docs/playtest.md";
            const size_t row = guide.rfind('\n', named);
            const size_t rowEnd = guide.find('\n', named);
            const size_t equals = line.find('=', start);
            if (equals == std::string::npos || program == std::string("sponkler")) continue;  // the game's data folder
            // From behind the "=" to the next space or the end of the line. The default has to
            // stand in the same row of the guide as the option.
            const std::string given = line.substr(equals + 1, line.find(' ', equals) - equals - 1);
            EXPECT_NE(guide.substr(row, rowEnd - row).find(given), std::string::npos) << option << " " << given;
        }
    }
}

TEST(PlaytestTool, TellsAWrongScriptFromAFailedOne) {
    const TemporaryFolder content;
    const Path scene = content.GetPath() / "scenes/Empty.yaml";
    Files::Write(scene, "children:\n  A: {positon: [0, 0, 0]}\n");
    // Exit code 2 means that the script or the options can't be understood, 1 that the run failed,
    // be it by an unmet expectation or by broken content. An empty message is found in any output,
    // so the first case checks the code alone.
    const struct {
        std::vector<std::string> options;
        std::string script;
        int exitCode;
        std::string message;
    } cases[] = {
        {{}, "wait 0.1 # fine\n\nexpect not state Nowhere", 0, ""},
        {{}, "wait 1\nuntil text \"Never\" within 0.5", 1, "Line 2"},
        {{}, "tap \"Nothing\"", 1, "On the screen"},
        {{}, "wait 1\nwiat 1", 2, "did you mean 'wait'"},
        {{}, "wait soon", 2, "expected a number of seconds"},
        {{}, "tap 2 0.5", 2, "from 0 to 1"},
        {{}, "key Escpe", 2, "'Escape'"},
        {{}, "type \"open", 2, "not closed"},
        {{"--size", "wide"}, "", 2, "1280x720"},
        {{"--clock", "2026-02-30T10:00:00"}, "", 2, "--clock"},
        {{"--set", "Nothing.here=1"}, "", 2, "unknown type"},
        {{"--bogus"}, "", 2, "--bogus"},
        {{"--content", content.GetPath()},
         "",
         1,
         scene.string() + ":2: unknown key 'positon'; did you mean 'position'?"},
    };
    // The bindings are a copy, because the scene's options are added to the list.
    for (auto [options, script, exitCode, message] : cases) {
        options.insert(options.end(), {"--scene", "Empty"});
        const ProgramRun run = RunPlaytest(options, script);
        EXPECT_EQ(run.exitCode, exitCode) << script;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace Brennik
