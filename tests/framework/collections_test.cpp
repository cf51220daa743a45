/*
 * Puts the framework's containers and access points through their edge cases: a component pool, a
 * pick list, a resource library, a service locator, a singleton and number formatting. The tests
 * return things twice, use what has been destroyed or ask for what is not there, and expect a
 * usable answer each time. RunFrames stands where a destroyed object has to be gone before the
 * next check.
 */
#include <set>

#include "engine/scene/content.h"
#include "framework/assets/resource_library.h"
#include "framework/pools/component_pool.h"
#include "framework/services/locator.h"
#include "framework/services/singleton.h"
#include "framework/values/number_extensions.h"
#include "framework/values/pick_lists.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

struct TestPebble : Component {};
struct TestPebblePool : Pools::ComponentPool<TestPebble> {};
struct TestPaints : ResourceLibraryAsset<std::string, Color> {};
struct Mayor : GenericSingleton<Mayor> {};

REGISTER(TestPebble)
REGISTER(TestPebblePool)
REGISTER(TestPaints)

using Collections = WorldTest;

TEST_F(Collections, APoolLendsInTurnGrowsByTwoAndDropsTheDead) {
    const auto pool =
        Spawn("components: {TestPebblePool: {autoInitialize: true, templates: [components: {TestPebble: {}}]}}")
            ->GetComponent<TestPebblePool>();
    const Ref<TestPebble> first = pool->Fetch(), second = pool->Fetch(), third = pool->Fetch();
    EXPECT_TRUE(third->Owner()->IsActive());
    // Three are lent and one is free, so four exist, made two at a time.
    EXPECT_EQ(pool->FreeCount(), 1);

    pool->Return(first);
    pool->Return(first);
    pool->Return(second);
    EXPECT_FALSE(first->Owner()->IsActive());
    // The fourth pebble has been free longer than the two returned ones, so it is lent next.
    EXPECT_NE(pool->Fetch(), first);
    Destroy(first->Owner());
    RunFrames();
    // It would be first's turn, but the pool passes over the destroyed pebble and lends second.
    EXPECT_EQ(pool->Fetch(), second);
    EXPECT_EQ(pool->FreeCount(), 0);
}

TEST_F(Collections, APickListRepeatsNothingWithinARound) {
    GenericPrioritizedList<int> list({1, 2});
    list.AddItems({3, 4}, Priority::Random);
    list.InsertItem(5, Priority::High);
    for (int round = 0; round < 3; ++round) {
        std::vector<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.push_back(list.GetAndComsumeFirst());
        // High priority comes first, then the initial items in order. The random 3 and 4 follow in
        // either order, so just three places are fixed.
        if (round == 0) EXPECT_EQ(std::vector(drawn.begin(), drawn.begin() + 3), (std::vector{5, 1, 2}));
        EXPECT_EQ(std::set(drawn.begin(), drawn.end()).size(), 5u);
    }
    list.Clear();
    // An empty list gives the default value of its type instead of failing.
    EXPECT_EQ(list.GetAndComsumeFirst(), 0);
}

TEST_F(Collections, ALibraryKeepsItsOrderAndNeverFails) {
    Content::AddText("paints", "{type: TestPaints, entries: {z: '#ff0000', a: '#0000ff'}}");
    const auto paints = LoadAsset<TestPaints>("paints");
    // The keys keep the order in which they were written; a sorted map would put "a" first.
    EXPECT_EQ(paints->Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(paints->Get("a"), Color::Blue);
    EXPECT_EQ(paints->Get("b"), Color::Clear);
}

TEST_F(Collections, ALocatorFallsBackToItsStubWhenTheServiceDies) {
    struct Bell {
        virtual ~Bell() = default;
        virtual bool Rings() { return false; }
    };
    struct RealBell : Bell, Tracked {
        bool Rings() override { return true; }
    };
    using BellLocator = Locator<Bell, Bell>;
    {
        RealBell bell;
        // The bell is a local, so once the block ends Service() must give the stub, whose Rings()
        // is false, and not a dangling pointer.
        BellLocator::SetService(&bell);
        EXPECT_TRUE(BellLocator::Service()->Rings());
    }
    EXPECT_FALSE(BellLocator::Service()->Rings());
    // The caller keeps no share of this bell, so it rings only if the locator holds on to it.
    BellLocator::SetService(std::make_shared<RealBell>());
    EXPECT_TRUE(BellLocator::Service()->Rings());
}

TEST_F(Collections, ASingletonKeepsTheFirstOrMakesOne) {
    const auto first = Object::Create("First")->AddComponent<Mayor>();
    const auto second = Object::Create("Second")->AddComponent<Mayor>();
    EXPECT_EQ(Mayor::Instance(), first);
    Destroy(first);
    RunFrames();
    // The surplus second one has gone as well, so Instance() has to make a new one.
    EXPECT_FALSE(second);
    EXPECT_TRUE(Mayor::Instance());
}

TEST(Numbers, ThousandsAreRoundedToThreeDigits) {
    // The loop takes its element type from this first entry, which is why it names std::pair; the
    // bare braces after it have no type of their own.
    for (const auto& [value, text] : {std::pair(0, "0k"),
                                      {999, "1k"},
                                      {1234, "1.23k"},
                                      {1245, "1.24k"},
                                      {2500, "2.5k"},
                                      {9999, "10k"},
                                      {99'949, "99.9k"},
                                      {123'456, "123k"}}) {
        EXPECT_EQ(NumberExtensions::GetRoundedK(float(value)), text);
    }
}

}  // namespace

}  // namespace Brennik::Tolvik
