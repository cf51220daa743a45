#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/scene/component.h"

namespace Brennik {

/// A test in a fresh world, with the game's content, an empty data folder and a fixed seed and clock. It fails when
/// an exception or missing content is logged.
class WorldTest : public testing::Test, public Tracked {
protected:
    WorldTest();
    ~WorldTest() override;

    /// Instantiates a template written in place.
    static Ref<Object> Spawn(std::string_view yaml);
    static void RunFrames(int count = 1);
    static void RunSeconds(float seconds);
    /// False when the time is up first.
    static bool RunUntil(const std::function<bool()>& condition, float seconds = 10);
    /// Runs a routine that belongs to the test.
    RoutineHandle Start(Routine routine) { return routines.Start(std::move(routine)); }

    bool HasLogged(std::string_view words) const;
    /// The exceptions and missing content logged so far, which then no longer fail the test.
    std::vector<std::string> TakeFailures() { return std::exchange(failures, {}); }

private:
    TemporaryFolder dataFolder;
    RoutineGroup routines;
    std::string log;
    std::vector<std::string> failures;
};

/// A file or folder of the project's sources, such as "tests/content".
Path ProjectPath(std::string_view path);

struct ProgramRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

/// One of the project's programs, started and left to run while the test goes on. It is killed if it still runs when
/// this goes. `environment` holds variables, as "NAME=value", that it has in place of the test's.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& arguments, std::string_view input = {},
                   const std::vector<std::string>& environment = {});
    StartedProgram(const StartedProgram&) = delete;
    ~StartedProgram();

    bool HasEnded();
    /// Asks it to end, as closing its window would.
    void Stop() const;
    /// What it has written so far; the exit code is left 0.
    ProgramRun Output() const;
    /// Until it ends.
    ProgramRun Wait();
    /// Ends it at once, as a crash would, and waits for that.
    void Kill();

private:
    TemporaryFolder streams;
    pid_t child = -1;
    std::optional<int> ended;  // its status, once waited for
};

/// Runs one of the project's programs to its end.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view input = {});
/// Runs one of the project's programs with these variables ("NAME=value") added to its environment, and ends it as
/// closing its window would once `condition` holds for what it has written so far, or after `seconds`, unless it ends
/// first.
ProgramRun RunProgramUntil(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::function<bool(const ProgramRun&)>& condition, float seconds);
/// Runs a script under `sponkler-playtest`.
ProgramRun RunPlaytest(std::vector<std::string> options, std::string_view script);

}  // namespace Brennik
