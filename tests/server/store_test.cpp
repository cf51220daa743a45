#include "server/store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/files.h"

namespace Brennik {
namespace {

TEST(ServerStore, AnOptOutThatComesWhileAPlayersEventsAreStoredLeavesNoneOfThemBehind) {
    const TemporaryFolder folder;
    const std::string database = "sqlite:" + (folder.GetPath() / "players.sqlite").string();
    Server::Store store(database);
    // Each player's game reports events as fast as it can while the player opts out on another connection, so that
    // the opt-out lands between an event's check and its insert again and again.
    constexpr int players = 24;
    std::vector<std::thread> threads;
    for (int player = 0; player < players; ++player) {
        const std::string id = "player" + std::to_string(player);
        threads.emplace_back([&store, id] {
            std::atomic<bool> optedOut = false;
            std::thread reporter([&] {
                for (int event = 0; event < 40 || !optedOut; ++event) {
                    store.AddEvent(id, "player_rank", R"({"rank":3})");
                }
                for (int event = 0; event < 5; ++event) store.AddEvent(id, "player_rank", R"({"rank":3})");
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            store.OptOut(id);
            optedOut = true;
            reporter.join();
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int player = 0; player < players; ++player) EXPECT_TRUE(store.HasOptedOut("player" + std::to_string(player)));
    EXPECT_EQ(store.Execute("SELECT count(*) FROM events"), 0);
}

}  // namespace
}  // namespace Brennik
