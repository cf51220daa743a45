/*
 * Turns the command line into settings, checks them and hands them to the engine. Parse fills the
 * fields that the other two methods act on: ClaimDataFolder locks the data folder, and Launch
 * configures the engine and loads the scene. A failed check throws a validation error of CLI11,
 * which Parse catches and turns into a message and an exit code. A workbench scene goes its own
 * way: it needs a development run, takes no lock and works on a copy of the save.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>

#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/net/backend.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"

namespace Brennik::Tolvik {
namespace {

constexpr int WrongUsage = 2;
constexpr int SmallestSide = 64;
constexpr int LargestSide = 8192;

void ReadSize(const std::string& text, int& width, int& height) {
    char rest = 0;
    // The last field catches whatever follows the height: 1280x720 fills two fields and passes,
    // 1280x720p fills three and is refused. Five digits at most keep a number within an int;
    // 100000x720 fails because a digit stands where the x should be.
    const bool parsed = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) == 2;
    if (!parsed || std::min(width, height) < SmallestSide || std::max(width, height) > LargestSide) {
        throw CLI::ValidationError(
            fmt::format("--size takes a width and a height from {} to {}, such as 1280x720, not '{}'.", SmallestSide,
                        LargestSide, text));
    }
}

bool IsWorkbench(const std::string& scene) {
    // The slash demands the whole last part of the path, so a name that is merely the end of
    // another doesn't match.
    return std::ranges::any_of(Content::List("scenes/workbenches"),
                               [&](const std::string& path) { return path.ends_with("/" + scene); });
}

/// From here on the run works on a copy of what is saved, which is thrown away at its end.
void ProtectSave() {
    // Static, because the data folder points here long after this call has returned.
    static const TemporaryFolder copy;
    // With an error code, a data folder that doesn't exist yet gives an empty loop instead of an
    // exception.
    std::error_code absent;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder(), absent)) {
        if (Files::IsRegularFile(entry.path())) std::filesystem::copy(entry, copy.GetPath(), absent);
    }
    // Has to follow the loop, which reads from the folder that this replaces.
    Files::SetDataFolder(copy.GetPath());
}

void CheckScene(const std::string& scene, bool development) {
    const std::vector<std::string> scenes = Scenes::Available();
    // Tested first, or an empty content folder would be reported as a misspelt scene.
    if (scenes.empty()) {
        throw CLI::ValidationError(
            fmt::format("There is no content in {}: run 'make build'.", Content::Folder().string()));
    }
    if (std::ranges::find(scenes, scene) == scenes.end()) {
        throw CLI::ValidationError(fmt::format("There is no scene '{}', only {}.", scene, Join(scenes, ", ")));
    }
    if (!development && IsWorkbench(scene)) {
        throw CLI::ValidationError(fmt::format("{} is a workbench for developers: start it with --dev.", scene));
    }
}

}  // namespace

std::optional<int> LaunchOptions::Parse(CLI::App& program, int argc, char** argv) {
    program.add_option("--data-dir", dataFolder, "Where the progress is saved")
        ->type_name("DIR")
        ->default_str(dataFolderUnlessGiven.empty() ? Files::DataFolder().string() : dataFolderUnlessGiven);
    program
        .add_option_function<std::string>(
            "--size", [this](const std::string& text) { ReadSize(text, width, height); }, "The size of the picture")
        ->type_name("WxH")
        ->default_str(fmt::format("{}x{}", width, height));
    program.add_flag("--fullscreen", fullscreen, "Fill the screen");
    program.add_option("--server", server, "The player server to use")->type_name("URL");
    program.add_flag("--offline", offline, "Act as if there were no network");
    program.add_flag("--dev", development, "Make this a development run");
    program.add_option("--scene", scene, "Start one scene alone")->type_name("NAME")->capture_default_str();
    // Each --content takes one folder and can be repeated. Without the limit, the list would also
    // swallow the arguments that follow.
    program.add_option("--content", contentFolders, "A folder of content that goes before the game's own")
        ->type_name("DIR")
        ->allow_extra_args(false)
        ->check(CLI::ExistingDirectory);
    program.set_version_flag("--version", "Sponkler " + Host::Version());
    try {
        program.parse(argc, argv);
        // Added before the scene is checked, so that the check runs with these folders in place.
        for (const std::string& folder : contentFolders) Content::AddFolder(folder);
        CheckScene(scene, development);
        if (!server.empty() && !server.starts_with("http://") && !server.starts_with("https://")) {
            throw CLI::ValidationError("--server takes an http or https address, such as http://127.0.0.1:8650.");
        }
    } catch (const CLI::Success& done) {
        // Requests for help or the version arrive as exceptions too. They must be caught before
        // CLI::Error, from which they derive, or they would count as wrong usage.
        return program.exit(done);
    } catch (const CLI::Error& error) {
        fmt::print(stderr, "{}\n", error.what());
        return WrongUsage;
    }
    return std::nullopt;
}

std::optional<std::string> LaunchOptions::ClaimDataFolder() const {
    if (!dataFolder.empty()) Files::SetDataFolder(dataFolder);
    return IsWorkbench(scene) ? std::nullopt : Files::ClaimDataFolder();
}

void LaunchOptions::Launch() const {
    if (!dataFolder.empty()) Files::SetDataFolder(dataFolder);
    // Copies from the data folder set just above, and must be done before a scene can save
    // anything.
    if (IsWorkbench(scene)) ProtectSave();
    if (!Window::IsOpen()) Screen::Resize(width, height);
    Host::SetDevelopment(development);
    Backend::Configure(server, offline);
    // Comes last, so that the scene starts with all of these settings in place.
    Scenes::Load(scene);
}

}  // namespace Brennik::Tolvik
