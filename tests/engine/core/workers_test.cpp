/*
 * Checks that ForEach runs each share exactly once, on the caller's thread when the count is 1 and
 * side by side when there are more, and that it passes a failure on. The shares write their
 * results without a lock, which works because each has an element of its own and ForEach returns
 * only when all are done. The thread count is process-wide, so the fixture puts it back.
 */
#include "engine/core/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Brennik::Engine {
namespace {

class WorkersTest : public testing::Test {
protected:
    ~WorkersTest() override { Workers::SetCount(before); }

    // Read while the fixture is built, before a test sets its own count.
    const int before = Workers::Count();
};

TEST_F(WorkersTest, RunsEachShareOnceHoweverManyThreadsThereAre) {
    for (const int threads : {1, 2, 4, 8}) {
        Workers::SetCount(threads);
        // From no work at all, through fewer shares than threads, to more shares than any of the
        // thread counts.
        for (const int shares : {0, 1, 2, 3, 17}) {
            // Many rounds, so that a late worker would meet the next round's work.
            for (int round = 0; round < 200; ++round) {
                std::vector<int> runs(shares);
                Workers::ForEach(shares, [&](int share) { ++runs[share]; });
                ASSERT_EQ(runs, std::vector<int>(shares, 1)) << threads << " threads, " << shares << " shares";
            }
        }
    }
}

TEST_F(WorkersTest, OneThreadIsTheCallingOne) {
    Workers::SetCount(1);
    std::vector<std::thread::id> ids(3);
    Workers::ForEach(3, [&](int share) { ids[share] = std::this_thread::get_id(); });
    EXPECT_EQ(ids, std::vector(3, std::this_thread::get_id()));
}

TEST_F(WorkersTest, SharesRunSideBySide) {
    Workers::SetCount(3);
    // Each share waits for the others, which only threads of their own can bring about.
    std::atomic<int> arrived = 0;
    std::vector<int> metOthers(3);  // not bits, which the threads would share
    Workers::ForEach(3, [&](int share) {
        ++arrived;
        // Without a limit, a pool that ran the shares one after another would hang here for good
        // instead of failing the test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (arrived < 3 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        metOthers[share] = arrived == 3;
    });
    EXPECT_EQ(metOthers, std::vector(3, 1));
}

TEST_F(WorkersTest, EveryShareRunsAndTheFirstFailureIsThrownOn) {
    for (const int threads : {1, 4}) {
        Workers::SetCount(threads);
        std::vector<int> runs(6);
        try {
            Workers::ForEach(6, [&](int share) {
                ++runs[share];
                // With four threads share 4 may well throw before share 2, yet "share 2" is
                // expected each time: the first failure is the one of the lowest share, not the
                // earliest.
                if (share == 2 || share == 4) throw std::runtime_error(fmt::format("share {}", share));
            });
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "share 2");
        }
        // A throw doesn't cut the work short: shares 3 and 5 have run too.
        EXPECT_EQ(runs, std::vector(6, 1)) << threads << " threads";
        // And the next piece of work knows nothing of it.
        std::vector<int> values(4);
        Workers::ForEach(4, [&](int share) { values[share] = share; });
        EXPECT_EQ(values, (std::vector{0, 1, 2, 3}));
    }
}

}  // namespace
}  // namespace Brennik::Engine
