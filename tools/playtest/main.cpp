/*
 * Plays a script of commands against the game and tells by its exit code how that went: 0 for
 * success, 1 for a failed play or data folder, 2 for a bad clock, override or script. Once the
 * options are parsed, main sets the clock and the overrides and reads the whole script before Play
 * launches anything, so that a mistake in the last line shows at once. Play then runs the actions
 * in order within one session and stops at the first failure.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/launch_options.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/scene/content.h"
#include "playtest/playtest.h"

using namespace Brennik;
using namespace Brennik::Playtest;

namespace {

struct Line {
    std::string description;
    Action action;
};

std::vector<Line> ReadScript(const std::string& file) {
    const std::optional<std::string> text =
        file == "-" ? std::string(std::istreambuf_iterator(std::cin), {}) : Files::Read(file);
    if (!text) throw ScriptError(fmt::format("The script {} can't be read.", file));
    std::vector<Line> script;
    int number = 0;
    for (const std::string& line : Split(*text, '\n')) {
        const std::string description = fmt::format("Line {} ({})", ++number, Trim(line));
        try {
            // Lines without an action are dropped, but the number has counted them already, so
            // that messages give the line's place in the file.
            if (Action action = ParseLine(line)) script.push_back({description, std::move(action)});
        } catch (const ScriptError& error) {
            throw ScriptError(fmt::format("{}: {}", description, error.what()));
        }
    }
    return script;
}

bool Play(const Tolvik::LaunchOptions& options, const std::vector<Line>& script, uint64_t seed) {
    Session session(seed);
    // Names the step under way for the message below, so it has to change before that step runs.
    std::string place = "At the start";
    try {
        // Comes before the launch, so that whatever the launch draws at random repeats with the
        // same seed.
        Random::Seed(seed);
        options.Launch();
        session.Frame();
        for (const Line& line : script) {
            place = line.description;
            line.action(session);
            // Asked after every line, so that a failure is put down to the line that brought it
            // about.
            session.ThrowIfFailed();
        }
        place = "At the end";
        // Shuts down inside the try and checks once more, so that a failure during the shutdown
        // also fails the play.
        Host::Shutdown();
        session.ThrowIfFailed();
        return true;
    } catch (const std::exception& error) {
        // Describes the screen before the shutdown, while the scene is still there.
        fmt::print(stderr, "{}: {}\nOn the screen: {}\n", place, error.what(), DescribeScreen());
        Host::Shutdown();
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    std::string clock = "2026-01-15T10:00:00";
    std::vector<std::string> overrides;
    std::string file;
    CLI::App program("Plays the game by a script, without a window.", "sponkler-playtest");
    program.add_option("--seed", seed, "The seed of all randomness")->capture_default_str();
    program.add_option("--clock", clock, "The date and time at the start")->capture_default_str();
    program.add_option("--set", overrides, "Overrides a field of content as it loads")
        ->type_name("Type.field=VALUE")
        ->allow_extra_args(false);
    bool hasWindow = false;
    program.add_flag("--window", hasWindow, "Show what `draw` draws in a real window");
    program.add_option("script", file, "The script's file, or - for standard input")->required();
    Tolvik::LaunchOptions options;
    options.dataFolderUnlessGiven = "a new temporary folder";
    if (const std::optional<int> exitCode = options.Parse(program, argc, argv)) return *exitCode;

    std::vector<Line> script;
    try {
        const std::optional<int64_t> ticks = WallClock::Parse(clock);
        if (!ticks)
            throw ScriptError(fmt::format("--clock takes a time such as 2026-01-15T10:00:00, not '{}'.", clock));
        WallClock::Set(*ticks);
        // Overrides apply as content loads, so they have to be in place before Play launches the
        // game.
        for (const std::string& assignment : overrides) Content::Override(assignment);
        script = ReadScript(file);
        if (hasWindow) Window::Open("Sponkler", options.width, options.height, options.fullscreen);
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 2;
    }

    // Declared outside the try, so that the temporary folder's object lives until Play has
    // returned.
    std::optional<TemporaryFolder> scratch;
    try {
        if (options.dataFolder.empty()) options.dataFolder = scratch.emplace().GetPath();
        if (const std::optional<std::string> unlocked = options.ClaimDataFolder()) Log::Warning("{}", *unlocked);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return Play(options, script, seed) ? 0 : 1;
}
