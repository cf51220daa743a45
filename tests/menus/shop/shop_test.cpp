/*
 * Works the real shop, ads and menu by touches in the Application-UI scene. The constructor hands
 * the services to their locators, sets up the shop and only then builds the menu and shows it. Tap
 * and CanTap go through a raycast, so a button covered by the shop or an ad counts as out of
 * reach. Tests check the coins, the counter and, through noteEnding, how a prompt ended.
 */
#include "menus/shop/shop.h"
#include "engine/canvas/pointers.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/scene/scene.h"
#include "menus/ads/ads_status_handler.h"
#include "menus/navigation/ui_facade.h"
#include "menus/shop/shop_shortcut.h"
#include "progression/ads/paced_ads_service.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

class Page final : public AbstractMenuSection {
public:
    using AbstractMenuSection::AbstractMenuSection;
};

/// The real shop, ad card and menu, worked by touches.
class ShopTest : public WorldTest {
protected:
    ShopTest() {
        Scenes::Load("Application-UI");
        progress.Shop()->InstallDate();
        ShopLocator::SetService(&shop);
        shop.ApplyConfig(LoadAsset<ShopConfig>("shop/config"));
        shop.SetGroupFilters(ShopGroupFilters::Default());
        Start(shop.Initialize());
        AdsLocator::SetService(std::make_shared<AdsService>(0.25f, true));
        // Two gifts are enough to use up the limit, which the first test does.
        AdsLocator::Service()->SetAdsConfig({.ShopGiftWatchLimit = 2});
        Scenes::Find<AdsStatusHandler>()->Initialize(AdsLocator::Service(), progress.Settings());

        UIFacade::SetProgress(&progress);
        // Two pages, so that the profile has main index 0 and the idle bonus 1. The offer test
        // tells by this number whether an offer has led anywhere.
        UIFacade::Rebuild(
            {std::make_shared<Page>(Section::SponklerProfile), std::make_shared<Page>(Section::SponklerIdleBonus)});
        UIFacade::SetMode(UIMode::Full);
        UIFacade::Navigate(Section::SponklerProfile);
        RunSeconds(0.5f);
    }

    static Vec2 CenterOf(Ref<Object> object) { return Box::Of(*object).ScreenRect().Center(); }
    // The ray has to meet the object itself at its centre, so a button that is absent and one that
    // lies under something else both give false.
    static bool CanTap(std::string_view name) {
        const Ref<Object> object = Scenes::FindObject(name);
        return object && Pointers::Raycast(CenterOf(object)) == object;
    }
    static void Tap(std::string_view name, float thenWait = 0.5f) {
        // Ends only Tap when it fails; the calling test runs on without the touch and the wait.
        ASSERT_TRUE(CanTap(name)) << name;
        Input::Feed::Press(0, CenterOf(Scenes::FindObject(name)));
        Input::Feed::Lift(0);
        RunSeconds(thenWait);
    }
    static std::string Counter() { return Scenes::Find<ShopShortcutPresenterView>()->GetInChildren<Label>()->Text(); }
    static bool IsCounterShown() { return Scenes::Find<ShopShortcutPresenterView>()->IsVisible(); }
    int Coins() { return progress.Consumable()->GetValue(ConsumableTypes::Coins); }

    PlayerProgressStorage progress;
    // Takes the address of progress, which is therefore declared before it.
    ShopService shop{&progress};
    std::vector<ShopActions> endings;
    ShopCallback noteEnding = [this](ShopActions key) { endings.push_back(key); };
};

TEST_F(ShopTest, WatchedAdsPayUntilTheLimitEmptiesTheShelf) {
    // Read from the asset, so the sums below hold whatever the gift pays. The player starts with
    // 200 coins.
    const int reward = LoadAsset<ShopProductAds>("shop/gift")->Reward();
    Tap("MoreCoins");
    EXPECT_FALSE(CanTap("MoreCoins"));
    Tap("Watch", 6);
    // The ad card lies over the shop until the reward is taken.
    EXPECT_FALSE(CanTap("CloseShop"));
    Tap("Earned", 3.5f);
    EXPECT_EQ(Coins(), 200 + reward);

    // A player who walks away from the ad is paid all the same.
    Tap("Watch", 30);
    // The second gift reaches the limit of 2, so it counts as purchased and leaves the shelf. The
    // counter shortens amounts from 10000 up, so this comparison needs a sum below that.
    EXPECT_TRUE(Counter().ends_with(fmt::format(" {}", 200 + 2 * reward))) << Counter();
    EXPECT_TRUE(progress.Shop()->AlreadyPurchased("coins_gift"));
    EXPECT_FALSE(CanTap("Watch"));
    EXPECT_TRUE(Scenes::FindObject("Shelf")->Find("Empty")->IsActive());
    Tap("CloseShop");
    EXPECT_TRUE(CanTap("MoreCoins"));
}

TEST_F(ShopTest, AnAdClosedEarlyPaysNothingAndEndsThePrompt) {
    Start(shop.PromptSequence(ShopSection::Coins, noteEnding));
    RunFrames(2);
    // Two seconds are too short to earn the reward, unlike the six in the test above.
    Tap("Watch", 2);
    Tap("CloseAd", 2);
    EXPECT_EQ(endings, std::vector{ShopActions::Close});
    EXPECT_EQ(Coins(), 200);
    EXPECT_TRUE(CanTap("MoreCoins"));
}

TEST_F(ShopTest, OtherKeysLeaveThePromptOpenAndItOutlivesItsCaller) {
    // The prompt ends only on the keys listed here. Closing the shop is not one of them, so the
    // shop stays open and noteEnding isn't called.
    shop.Prompt(ShopSection::Coins, noteEnding, {ShopActions::TransactionFailed});
    RunFrames(2);
    Tap("CloseShop");
    EXPECT_TRUE(shop.IsVisible());

    // Stopping the routine drops the wait but not the open shop. The next tap still closes it,
    // this time without a report, since nobody waits any more.
    Start(shop.PromptSequence(ShopSection::Coins, noteEnding)).Stop();
    Tap("CloseShop");
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_TRUE(endings.empty());
}

TEST_F(ShopTest, ListsOnlyWhatTheFiltersTheSortingAndTheConnectionAllow) {
    EXPECT_EQ(shop.GetAllAvailableProducts().size(), 1u);
    // The one product on offer needs a connection, so it goes and comes back with it.
    Device::SetReachable(false);
    EXPECT_TRUE(shop.GetAllAvailableProducts().empty());
    Device::SetReachable(true);
    shop.SetCollectionSorting(ShopSorting::B);
    EXPECT_EQ(shop.GetAvailableProductsBySection(ShopSection::Coins).size(), 3u);
    // This filter leaves nothing available, yet GetAllProducts still gives one: it doesn't ask
    // what is available.
    shop.SetGroupFilters({"AD"});
    EXPECT_TRUE(shop.GetAllAvailableProducts().empty());
    EXPECT_EQ(shop.GetAllProducts().size(), 1u);
}

TEST_F(ShopTest, OnlyATakenOfferLeadsToItsScreen) {
    std::vector<bool> answers;
    const auto offer = [&] {
        shop.PromptOffer(OfferEntrance::AppStart, [&](bool taken) { answers.push_back(taken); });
        RunSeconds(0.5f);
    };
    // Too early for an offer: it is answered with false and shows nothing to tap. Two days later
    // one appears; closing it gives the second false, and taking it the true.
    offer();
    WallClock::Set(WallClock::Now() + 2 * WallClock::TicksPerDay);
    offer();
    Tap("CloseOffer");
    EXPECT_EQ(UIFacade::CurrentSection()->MainMenu, 0);
    offer();
    Tap("TakeOffer");
    EXPECT_EQ(UIFacade::CurrentSection()->MainMenu, 1);
    EXPECT_EQ(answers, (std::vector{false, false, true}));
}

TEST_F(ShopTest, AHiddenCounterComesOutToCountAndHidesAgainEvenAcrossAVisitToTheShop) {
    UIFacade::SetMode(UIMode::Background);
    EXPECT_FALSE(IsCounterShown());
    // Below 10000 the amount is written out, from there in thousands with at most one decimal:
    // 12345 becomes 12.3k, and 99999 rounds up to 100k. Each change must bring out the counter
    // that Background hides.
    for (const auto& [coins, text] : {std::pair{9999, " 9999"}, {10000, " 10k"}, {12345, " 12.3k"}, {99999, " 100k"}}) {
        progress.Consumable()->Set(ConsumableTypes::Coins, coins);
        RunSeconds(0.4f);
        EXPECT_TRUE(IsCounterShown() && Counter().ends_with(text)) << Counter();
    }
    shop.Prompt(ShopSection::Coins, noteEnding);
    // Longer than the counter would need to hide after a change, so it is the open shop that keeps
    // it out.
    RunSeconds(3);
    EXPECT_TRUE(IsCounterShown());
    Tap("CloseShop");
    EXPECT_FALSE(IsCounterShown());
}

}  // namespace

}  // namespace Brennik::Tolvik
