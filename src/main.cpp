#include <random>

#include <CLI/CLI.hpp>

#include "app/launch_options.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/random.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/render/render_settings.h"
#include "engine/scene/content.h"

using namespace Brennik;

namespace {

/// The log goes to a file, and the terminal shows the player only the lines meant for them, unless this is a
/// development run. Where no file can be kept, the terminal shows the whole log.
void KeepLog(bool development) {
    try {
        Log::KeepIn(Log::DefaultFolder());
    } catch (const std::system_error& error) {
        Log::Warning("The log can't be kept in {} ({}), so it shows here.", Log::DefaultFolder().string(),
                     error.code().message());
        return;
    }
    if (!development) Log::SetEcho(LogEcho::ForPlayer);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Gummy gunslingers fight quick-draw duels.", "sponkler");
    program.footer(
        fmt::format("The log of this run goes to {},\nthose of the {} runs before it to {} and on beside it.\n"
                    "A development run shows it here as well.",
                    Log::FileOf(Log::DefaultFolder()).string(), Log::KeptRuns - 1, Log::FileOf({}, 1).string()));
    Tolvik::LaunchOptions options;
    if (const std::optional<int> exitCode = options.Parse(program, argc, argv)) return *exitCode;

    try {
        // First, so that a second start on a folder in use leaves the running game's log as it is too.
        const std::optional<std::string> unlocked = options.ClaimDataFolder();
        KeepLog(options.development);
        if (unlocked) Log::ForPlayer(LogType::Warning, "{}", *unlocked);
        Window::Open("Sponkler", options.width, options.height, options.fullscreen);
        Window::SetIcon(ImageData::Decode(Content::ReadBytes("pictures/logos/Icon.png")));
        // Until a quality level is applied, which a scene started alone never does.
        if (Device::HasSoftwareGraphics()) RenderSettings::Current() = {.samples = 1, .shadows = ShadowQuality::Hard};
        Random::Seed(std::random_device()());
        options.Launch();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    Host::Run();
    Host::Shutdown();
}
