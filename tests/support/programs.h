#pragma once

#include <sys/types.h>

#include <csignal>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace Brennik {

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
    /// Asks it to end, as closing its window would, or as this signal does.
    void Stop(int signal = SIGTERM) const;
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

}  // namespace Brennik
