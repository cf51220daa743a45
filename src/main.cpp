#include <random>

#include <CLI/CLI.hpp>

#include "app/launch_options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/render/render_settings.h"
#include "engine/scene/content.h"

using namespace Brennik;

int main(int argc, char** argv) {
    CLI::App program("Gummy gunslingers fight quick-draw duels.", "sponkler");
    Tolvik::LaunchOptions options;
    if (const std::optional<int> exitCode = options.Parse(program, argc, argv)) return *exitCode;

    try {
        options.ClaimDataFolder();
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
