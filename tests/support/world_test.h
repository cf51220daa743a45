#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/scene/component.h"
#include "support/programs.h"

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

/// Runs a script under `sponkler-playtest`.
ProgramRun RunPlaytest(std::vector<std::string> options, std::string_view script);

}  // namespace Brennik
