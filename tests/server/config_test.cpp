/*
 * Feeds Config::Load files that it must accept or refuse, and checks the message of each refusal.
 * One test goes through tuning values, whose type, range, list length and order are checked at
 * load; the other goes through files refused for their kind, size, alias expansion or depth.
 * Messages are matched by a part of their text, which begins with the file's name in the second
 * test.
 */
#include "server/config.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include "engine/core/files.h"
#include "support/child_process.h"

namespace Brennik::Server {

namespace {

// The folder goes when this returns, after the load has read the file, so the Config must hold its
// own values.
Config LoadConfig(const std::string& yaml) {
    const TemporaryFolder folder;
    const Path file = folder.GetPath() / "server.yaml";
    Files::Write(file, yaml);
    return Config::Load(file.string());
}

TEST(ServerConfig, TuningThatTheGameWouldRefuseStopsTheStart) {
    // These include values on the limits, which must pass: 0 is the lowest coin reward, 1 the
    // highest healing threshold, and a bonus minimum of 50 equals its maximum. 1e3 counts as a
    // whole number.
    const Config config = LoadConfig(
        "tuning: {coin_reward_duel_win: 0, medkit_healing_threshold: 1, timer_countdown_time: [1, 2.5], "
        "languages: [en, de], environment: beta, medkit_cost: 1e3, rank_total_percentage: [9, 8, 7, 6, 5, 4, 3, 2, "
        "1, 0], daily_idle_bonus_per_sponkler_min: 50, opponent_max_health_percentage: 0.6}");
    // A list is flattened to one text joined by commas, which is why an entry that holds a comma
    // is refused below: 'de,fr' would read as two languages.
    EXPECT_EQ(config.tuning["timer_countdown_time"].AsText(), "1,2.5");
    EXPECT_EQ(config.tuning["languages"].AsText(), "en,de");
    EXPECT_EQ(ToJsonText(config.tuning["medkit_cost"]), "1000");

    const std::pair<const char*, const char*> refused[] = {
        {"coin_reward_duel_win: -1000", "coin_reward_duel_win must lie within 0 to 100000, not -1000"},
        {"coin_reward_tournament_win: -100000", "coin_reward_tournament_win must lie within 0 to 100000"},
        {"timer_countdown_time: [1, -2]", "timer_countdown_time must lie within 0.01 to 8760, not -2"},
        {"medkit_healing_threshold: 1.5", "medkit_healing_threshold must lie within 0 to 1"},
        {"medkit_cost: lots", "medkit_cost takes a whole number"},
        // Each value has the shape that the game reads it as.
        {"medkit_cost: [1, 2]", "medkit_cost takes a whole number"},
        {"medkit_cost: 1.5", "medkit_cost takes a whole number"},
        {"medkit_cost:", "medkit_cost takes a whole number"},
        {"coin_reward_tournament_win: []", "coin_reward_tournament_win takes a whole number"},
        {"medkit_time: {a: 1}", "medkit_time takes a number"},
        {"timer_countdown_time: 4", "timer_countdown_time takes a list of numbers"},
        {"timer_countdown_time: []", "timer_countdown_time takes a list of numbers, not 0"},
        {"timer_countdown_time: [1, [2]]", "timer_countdown_time takes a list of numbers"},
        {"rank_total_percentage: [13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]",
         "rank_total_percentage takes a list of 10 whole numbers, not 13"},
        {"rank_total_percentage: [9, 8, 7, 6, 5, 4, 3, 2, 1, 0.5]", "rank_total_percentage takes a list of 10 whole"},
        {"matchmaking_offline_delay_time_seconds: [5]", "matchmaking_offline_delay_time_seconds takes a list of 2"},
        {"environment: [a, b]", "environment takes a text"},
        {"languages: en", "languages takes a list of texts"},
        {"languages: [en, 'de,fr']", "an entry of languages is empty, or holds a comma or a space"},
        {"shop_group_filter: [a, '']", "an entry of shop_group_filter is empty"},
        // A range's ends keep their order, against the game's own value of the other end.
        {"daily_idle_bonus_per_sponkler_min: 60",
         "daily_idle_bonus_per_sponkler_min (60) is above "
         "daily_idle_bonus_per_sponkler_max (50)"},
        {"{opponent_min_health_percentage: 1, opponent_max_health_percentage: 0.9}",
         "opponent_min_health_percentage (1) is above opponent_max_health_percentage (0.9)"},
        {"medkit_costs: 5", "unknown tuning key 'medkit_costs'; did you mean 'medkit_cost'?"},
    };
    for (const auto& [tuning, mistake] : refused) {
        try {
            LoadConfig(fmt::format("tuning:\n  {}\n", tuning));
            // Reached when the load accepts the value; ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << tuning;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("server.yaml:2"), testing::HasSubstr(mistake)));
        }
    }
}

TEST(ServerConfig, AFileThatIsNoConfigStopsTheStartAtOnceAndSaysWhy) {
    const TemporaryFolder folder;
    const Path file = folder.GetPath() / "server.yaml";
    const Path written = folder.GetPath() / "written.yaml";
    Files::Write(written, "environment: beta\n");
    const std::string aliases =
        "a: &a [x, x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
        "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b, *b]\nd: &d [*c, *c, *c, *c, *c, *c, *c, *c, *c, *c]\n"
        "e: &e [*d, *d, *d, *d, *d, *d, *d, *d, *d, *d]\nf: &f [*e, *e, *e, *e, *e, *e, *e, *e, *e, *e]\n"
        "g: &g [*f, *f, *f, *f, *f, *f, *f, *f, *f, *f]\nh: &h [*g, *g, *g, *g, *g, *g, *g, *g, *g, *g]\n"
        "unknown: [*h, *h, *h, *h, *h, *h, *h, *h, *h, *h]\n";
    // Four characters to open and one to close each map make about 500,000 bytes, below the size
    // limit, so that the depth check is what refuses it.
    std::string maps = "environment: beta\ntuning: ";
    for (int level = 0; level < 100'000; ++level) maps += "{a: ";
    maps += "1" + std::string(100'000, '}') + "\n";
    const std::pair<std::function<void()>, std::string> refused[] = {
        {[&] { std::filesystem::create_symlink("/dev/zero", file); }, "server.yaml: not a regular file"},
        {[&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "server.yaml: not a regular file"},
        {[&] { std::filesystem::create_directory(file); }, "server.yaml: not a regular file"},
        {[&] { Files::Write(file, "environment: beta\n" + std::string(1 << 20, '#')); },
         "server.yaml: larger than 1048576 bytes"},
        {[&] { Files::Write(file, aliases); }, "server.yaml:5: anchors and aliases expand past"},
        {[&] { Files::Write(file, std::string(100'000, '[') + std::string(100'000, ']') + "\n"); },
         "server.yaml:1: lists and maps nest deeper than 400 levels"},
        {[&] { Files::Write(file, maps); }, "server.yaml:2: lists and maps nest deeper than 400 levels"},
        {[&] { std::filesystem::create_symlink(folder.GetPath() / "absent.yaml", file); },
         "server.yaml: can't be read (No such file or directory)"},
    };
    for (const auto& [make, mistake] : refused) {
        SCOPED_TRACE(mistake);
        // create_symlink and mkfifo fail on a name that exists, so what the last case made goes
        // first. For a link, remove_all takes the link and not what it leads to.
        std::filesystem::remove_all(file);
        make();
        // A loader that opened the pipe would block, one that read /dev/zero would never finish,
        // and recursion 100,000 deep could exhaust the stack; hence the child process.
        EXPECT_THAT(RunInChild([&] { return Config::Load(file.string()).environment; }),
                    testing::Optional(testing::HasSubstr(mistake)));
    }

    // A link to a config, as an operator may keep one, is read as the file that it leads to.
    std::filesystem::remove_all(file);
    std::filesystem::create_symlink(written, file);
    EXPECT_EQ(Config::Load(file.string()).environment, "beta");
    // The first line is 18 bytes, so the padding makes the file exactly 1048576 bytes: the limit
    // itself is allowed, here for a file read through a link.
    Files::Write(written, "environment: beta\n" + std::string((1 << 20) - 18, '#'));
    EXPECT_EQ(Config::Load(file.string()).environment, "beta");
}

}  // namespace

}  // namespace Brennik::Server
