#include "server/store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "engine/core/files.h"

namespace Brennik {
namespace {

/// Runs a call of the store to its end on a loop of its own, as the server's threads would.
template <class Result>
Result Wait(boost::asio::awaitable<Result> call) {
    boost::asio::io_context loop;
    std::future<Result> result = boost::asio::co_spawn(loop, std::move(call), boost::asio::use_future);
    loop.run();
    return result.get();
}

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
                    Wait(store.AddEvent(id, "player_rank", R"({"rank":3})"));
                }
                for (int event = 0; event < 5; ++event) Wait(store.AddEvent(id, "player_rank", R"({"rank":3})"));
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Wait(store.OptOut(id));
            optedOut = true;
            reporter.join();
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int player = 0; player < players; ++player)
        EXPECT_TRUE(Wait(store.HasOptedOut("player" + std::to_string(player))));
    EXPECT_EQ(store.Execute("SELECT count(*) FROM events"), 0);
}

}  // namespace
}  // namespace Brennik
