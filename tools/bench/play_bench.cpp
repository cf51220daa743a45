/*
 * Measures long stretches of the real game: fights and the pauses between them, changes of arena,
 * the way to the main menu, and memory. The first three run in this process and count processor
 * time, while the last starts a separate program and reads the statistics it prints. Errors thrown
 * on the way end up in the benchmark's own report.
 */
#include <GLES3/gl3.h>

#include <ctime>
#include <numeric>

#include "bench/scripted_game.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

constexpr int RoundsInATournament = 6;

/// Of this thread alone, which is what a frame has to wait for however many cores there are.
double MillisecondsOf(const std::function<void()>& action) {
    // Seconds times 1e3 plus nanoseconds times 1e-6 gives milliseconds.
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) * 1e-6;
    };
    const double start = now();
    action();
    return now() - start;
}

// Each iteration begins inside a duel and ends at the start of the next one. Frame times are taken
// at both borders, which sorts them into fighting and what lies between.
void Tournament(benchmark::State& state) {
    ScriptedGame game("Duel");
    game.Play({"autoplay expert", "until state DuelDuellingState"});
    // Discards the frames of launching and of the way to the first duel, which would otherwise
    // count as fighting.
    game.TakeFrameTimes();
    std::vector<float> fighting;
    float longestBetween = 0;
    for (auto _ : state) {
        game.Play({"until not state DuelDuellingState"});
        std::ranges::copy(game.TakeFrameTimes(), std::back_inserter(fighting));
        game.Play({"until state DuelDuellingState"});
        longestBetween = std::max(longestBetween, std::ranges::max(game.TakeFrameTimes()));
    }
    std::ranges::sort(fighting);
    // Starting from 0.0 makes the sum a double, although the frame times are floats.
    state.counters["fight_mean"] = std::reduce(fighting.begin(), fighting.end(), 0.0) / double(fighting.size());
    // Of 2000 sorted frames this picks index 1980, with 19 slower or equal ones after it. The
    // index stays below the size as long as there is a frame.
    state.counters["fight_p99"] = fighting[fighting.size() * 99 / 100];
    state.counters["between_max"] = longestBetween;
}
SCRIPTED_BENCHMARK(Tournament)->Iterations(RoundsInATournament);

/// Each arena in turn, none of them read before, in place of the showcase's scenery.
void ChangeArena(benchmark::State& state) {
    const ScriptedGame game("Showcase");
    const auto draw = [] {
        World::Step(true);
        glFinish();
    };
    RenderSettings::Current() = {1, ShadowQuality::Hard};
    // One picture before the measuring, so the costs of the very first frame don't fall on the
    // first arena.
    draw();
    for (const Ref<Renderer>& scenery : Scenes::FindAll<Renderer>()) scenery->SetEnabled(false);
    double longestLoad = 0;
    double longestPicture = 0;
    for (auto _ : state) {
        const Node& paths = Content::Read("arenas/all")["arenaList"];
        for (int i = 0; i < paths.Size(); ++i) {
            Ref<Object> arena;
            // The arena is declared outside the action because it must still exist for the picture
            // and for Destroy.
            const double load = MillisecondsOf([&] { arena = Instantiate(Template::Load(paths.At(i).AsText())); });
            // Compared before the maximum is updated, so the label ends up naming the arena with
            // the longest load.
            if (load > longestLoad) state.SetLabel(paths.At(i).AsText());
            longestLoad = std::max(longestLoad, load);
            longestPicture = std::max(longestPicture, MillisecondsOf(draw));
            Destroy(arena);
            // A step between arenas, outside both timings.
            World::Step();
        }
    }
    state.counters["load"] = longestLoad;
    state.counters["first_picture"] = longestPicture;
}
// Once only, since a second pass would find the arenas already read.
SCRIPTED_BENCHMARK(ChangeArena)->Iterations(1);

void Boot(benchmark::State& state) {
    ScriptedGame game("BootLoader");
    for (auto _ : state) game.Play({"autoplay expert", "until state ApplicationMainMenuState within 300"});
    // Nothing was taken before, so this covers every frame the session has recorded.
    state.counters["longest"] = std::ranges::max(game.TakeFrameTimes());
}
SCRIPTED_BENCHMARK(Boot)->Iterations(1);

/// In a process of its own, at the highest quality, which is what a playtest gets.
void Memory(benchmark::State& state) {
    const TemporaryFolder folder;
    Files::Write(folder.GetPath() / "memory.play", R"(
        autoplay expert
        until state ApplicationTutorialState
        wait 3
        shot tutorial.png
        until state ApplicationMainMenuState within 300
        wait 8
        shot menu.png
        play Tournament
        until state DuelDuellingState
        shot duel.png
        stats)");
    // Running inside the temporary folder keeps the relative file names there. Standard output
    // becomes the JSON read below, and messages go to a separate log so they can't mix with it.
    const std::string command = fmt::format("cd '{}' && '{}/sponkler-playtest' memory.play >stats.json 2>log.txt",
                                            folder.GetPath().string(), Files::ProgramFolder().string());
    for (auto _ : state) {
        // A non-zero status is thrown so that Guarded reports it, instead of reading statistics
        // from a failed run.
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the playtest failed");
    }
    state.counters["megabytes"] =
        ParseJson(Files::Read(folder.GetPath() / "stats.json").value()).value()["rss_mb"].AsDouble();
}
SCRIPTED_BENCHMARK(Memory)->Iterations(1);

}  // namespace
}  // namespace Brennik
