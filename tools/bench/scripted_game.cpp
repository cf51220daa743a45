/*
 * Launches the game for a benchmark with a fixed seed, feeds script lines to its session, and
 * clears up afterwards.
 */
#include "bench/scripted_game.h"

#include "app/launch_options.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

constexpr uint64_t Seed = 1;

}  // namespace

ScriptedGame::ScriptedGame(const std::string& scene) : session(Seed) {
    Random::Seed(Seed);
    Tolvik::LaunchOptions{.dataFolder = data.GetPath(), .scene = scene}.Launch();
}

ScriptedGame::~ScriptedGame() {
    // Emptied before the world is reset, so no hook outlives the script.
    session.beforeFrame.clear();
    World::Reset();
    // The temporary folder is deleted after this body, when the members are destroyed.
    Files::SetDataFolder(usualFolder);
}

void ScriptedGame::Play(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) Playtest::ParseLine(line)(session);
}

}  // namespace Brennik
