#include "engine/render/gpu/gpu_cache.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/core/time.h"

namespace Brennik::Engine {
namespace {

constexpr size_t Large = 12 << 20;  // the budget holds two of them

TEST(GpuCache, OverItsBudgetItLetsGoOfWhatWasDrawnLongestAgoButNeverOfWhatIsOnTheScreen) {
    std::array<GpuCached<int>, 4> entries;
    int loads = 0;
    const auto draw = [&](std::initializer_list<int> indices) {
        GpuCacheEntry::BeginPicture();
        for (const int index : indices) {
            if (!entries[index].Find()) entries[index].Create(Large, [&] { return std::make_unique<int>(++loads); });
        }
    };

    for (const int index : {0, 1, 1, 2, 1}) draw({index});
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(GpuCacheEntry::TotalBytes(), 2 * Large);

    for (int picture = 0; picture < 200; ++picture) draw({0, 1, 2, 3});
    const int loadsOfACrowdedScreen = loads;
    draw({0, 1, 2, 3});
    EXPECT_EQ(loads, loadsOfACrowdedScreen);
    EXPECT_LE(loads, 6);

    for (int picture = 0; picture < 200; ++picture) draw({3});
    EXPECT_EQ(GpuCacheEntry::TotalBytes(), 2 * Large);
}

TEST(GpuCache, APictureLongAgoKeepsNoRoomFromTheOneOnTheScreen) {
    Time::Reset();
    std::array<GpuCached<int>, 6> entries;
    int loads = 0;
    const auto draw = [&](std::initializer_list<int> indices, float secondsBefore) {
        Time::BeginFrame(secondsBefore);
        GpuCacheEntry::BeginPicture();
        for (const int index : indices) {
            if (!entries[index].Find()) entries[index].Create(Large, [&] { return std::make_unique<int>(++loads); });
        }
    };

    // Drawn frame after frame, a screen that follows another keeps the other's pictures while it needs room, so
    // that what blinks from one frame to the next is not loaded again.
    draw({0, 1}, 0.02f);
    draw({2, 3}, 0.02f);
    EXPECT_EQ(GpuCacheEntry::TotalBytes(), 4 * Large);

    // Drawn now and then, as when the game is drawn only for a look, a screen holds no more than the budget.
    draw({4, 5}, 10);
    EXPECT_EQ(GpuCacheEntry::TotalBytes(), 2 * Large);
    EXPECT_TRUE(entries[4].Find() && entries[5].Find());
    EXPECT_EQ(loads, 6);
    Time::Reset();
}

}  // namespace
}  // namespace Brennik::Engine
