#pragma once

#include "engine/core/files.h"

namespace Brennik::Engine::Log {

/// Where the game keeps its log: `$XDG_STATE_HOME/sponkler`, which is `~/.local/state/sponkler` where
/// `XDG_STATE_HOME` isn't set to an absolute path.
Path DefaultFolder();
/// The log of the run `age` runs before this one: `sponkler.log` for this one, then `sponkler.1.log` and on.
Path FileOf(const Path& folder, int age = 0);
/// The runs whose logs a folder keeps, this one among them.
inline constexpr int KeptRuns = 5;
/// From here on the log goes to `FileOf(folder)` as well, after the files of the runs before have moved up by one and
/// the oldest has gone. Makes the folder if need be. Throws `std::system_error` when it can't be made or written.
void KeepIn(const Path& folder);
/// Closes the file: from here on the log goes to no file.
void StopKeeping();

/// While one lives, what the libraries write to standard error goes to the log's file, where one is kept: for what
/// they say at length of a trouble that the player reads of in one line of the log's own.
class QuietTerminal {
public:
    QuietTerminal();
    QuietTerminal(const QuietTerminal&) = delete;
    ~QuietTerminal();

private:
    int terminal = -1;
};

}  // namespace Brennik::Engine::Log
