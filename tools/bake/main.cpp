#include <CLI/CLI.hpp>

#include "bake/baker.h"
#include "engine/device/host.h"
#include "engine/scene/content.h"

using namespace Brennik;

namespace {

Bake::Folders DefaultFolders() {
    const Path build = Files::ProgramFolder().parent_path();
    const char* cache = std::getenv("SPONKLER_BAKE_CACHE");
    return {weakly_canonical(build / "project"), Content::Folder(), cache ? cache : build.parent_path() / "bake-cache"};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Bakes content/ into what the game loads, and checks it.", "sponkler-bake");
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return program.exit(error) == 0 ? 0 : 2;
    }
    const bool baked = Bake::BakeContent(DefaultFolders());
    Host::Shutdown();
    return baked ? 0 : 1;
}
