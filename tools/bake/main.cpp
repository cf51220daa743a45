/*
 * The command line of the baker: it either bakes and checks everything or, given `--preview`,
 * bakes as far as the preview needs and draws it. The exit code is 0 for success, 1 for a mistake
 * in the content or the preview, and 2 for a bad command line.
 */
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "bake/baker.h"
#include "bake/pictures/preview.h"
#include "engine/device/host.h"
#include "engine/scene/content.h"

using namespace Brennik;

namespace {

Bake::Folders DefaultFolders() {
    // With the program in `/w/build/bin`, the project is `/w/build/project`, links resolved, and
    // the default cache is `/w/bake-cache`, outside the build folder.
    const Path build = Files::ProgramFolder().parent_path();
    const char* cache = std::getenv("SPONKLER_BAKE_CACHE");
    return {weakly_canonical(build / "project"), Content::Folder(), cache ? cache : build.parent_path() / "bake-cache"};
}

void AddPreviewOptions(CLI::App& program, Bake::PreviewOptions& preview) {
    // The other options need this one, so giving them without it is a parse error.
    CLI::Option* files = program.add_option("--preview", preview.files, "Draw these shapes, templates or scenes");
    program.add_option("-o,--output", preview.output, "The PNG to write")->capture_default_str()->needs(files);
    program.add_option("--size", preview.size, "The size of each view, as WxH")->needs(files);
    program.add_option("--yaw", preview.yaws, "Camera angles: 0 looks along +z")->delimiter(',')->needs(files);
    program.add_option("--pitch", preview.pitch, "How far the camera looks down")->needs(files);
    program.add_option("--time", preview.times, "Seconds to play first")->delimiter(',')->needs(files);
}

/// Draws what it can even when other content has mistakes, but then still reports failure.
bool Preview(const Bake::PreviewOptions& preview) {
    const auto isShape = [](const std::string& file) { return file.find("shapes/") != std::string::npos; };
    // Shapes are ready after the first stage; one file of another kind takes the bake through the
    // atlases. The checks don't run for a preview.
    const Bake::Stage needed =
        std::ranges::all_of(preview.files, isShape) ? Bake::Stage::Sources : Bake::Stage::Atlases;
    const bool baked = Bake::BakeContent(DefaultFolders(), needed);
    try {
        Bake::WritePreview(preview);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return false;
    }
    return baked;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Bakes content/ into what the game loads, and checks it.", "sponkler-bake");
    Bake::PreviewOptions preview;
    AddPreviewOptions(program, preview);
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives here as a `ParseError`, but its exit code is 0.
        return program.exit(error) == 0 ? 0 : 2;
    }
    const bool baked = preview.files.empty() ? Bake::BakeContent(DefaultFolders()) : Preview(preview);
    Host::Shutdown();
    return baked ? 0 : 1;
}
