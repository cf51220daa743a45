#include "engine/render/gpu/gpu_cache.h"

#include <array>

#include <gtest/gtest.h>

namespace Brennik::Engine {
namespace {

constexpr size_t Large = 20 << 20;  // the budget holds two of them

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

}  // namespace
}  // namespace Brennik::Engine
