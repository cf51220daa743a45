#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/namespace.h"

namespace CLI {
class App;
}

namespace Brennik::Tolvik {

/// The command line that the game and the playtest tool share.
struct LaunchOptions {
    std::string dataFolder;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string server;
    bool offline = false;
    bool development = false;
    std::string scene = "BootLoader";
    std::vector<std::string> contentFolders;
    /// What the help says of a missing `--data-dir`; the game's data folder unless set.
    std::string dataFolderUnlessGiven;

    /// Adds these options to the program's own and reads them all. Gives the exit code when the program should end
    /// here, after saying why.
    std::optional<int> Parse(CLI::App& program, int argc, char** argv);
    /// Makes the data folder of these options this run's alone, but a workbench's, which is only copied. Throws when
    /// another program has it. Gives why it is used without a lock, if it is, for the log.
    [[nodiscard]] std::optional<std::string> ClaimDataFolder() const;
    /// Passes the options on to the engine and loads the first scene.
    void Launch() const;
};

}  // namespace Brennik::Tolvik
