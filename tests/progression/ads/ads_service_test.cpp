/*
 * Checks which ads count as watched, when gifts and interstitials may be shown again, and what
 * happens if the network is silent or the caller leaves. A scripted network replaces the real one:
 * Show calls a handler set by the test, which raises the events a real network would. Watch starts
 * the ad's routine, runs the game until the outcome arrives and returns it.
 */
#include <functional>

#include "engine/core/time.h"
#include "engine/device/host.h"
#include "progression/ads/mediation_ads.h"
#include "progression/ads/paced_ads_service.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

/// A network whose answer to `Show` is scripted.
class ScriptedNetwork final : public IAdNetwork, public Tracked {
public:
    // Reports its config at once, so the service can be used without running frames first.
    void Initialize(bool) override { ConfigLoaded(); }
    void SetConsentGiven(bool) override {}
    void SetPaused(bool) override {}
    void Load(AdFormat, std::string_view) override {}
    bool IsReady(AdFormat, std::string_view) const override { return isReady; }
    void Show(AdFormat format, std::string_view) override {
        if (onShow) onShow(format);
    }

    bool isReady = true;
    std::function<void(AdFormat)> onShow;
};

class AdsServiceTest : public WorldTest {
protected:
    bool Watch(AdType type, float limit = 1) {
        std::optional<bool> outcome;
        const RoutineHandle ad = Start(ads.ShowAd(type, [&](bool success) { outcome = success; }));
        // Tells an ad that failed from one that gave no answer: both return false below, but a
        // missing answer also fails the test here.
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }, limit));
        ad.Stop();
        return outcome.value_or(false);
    }

    // Declared before the service, which holds its address, and therefore destroyed after it.
    ScriptedNetwork network;
    AdsService ads{0.25f, std::make_unique<MediationAdsImplementation>(&network, true)};
};

TEST_F(AdsServiceTest, OnlyARewardedAdClosedWithoutAValidRewardFails) {
    const struct {
        const char* name;
        AdType type;
        std::optional<bool> reward;
        Event<AdFormat>& ending;
        bool success;
    } cases[] = {
        {"watched", AdType::RewardForWeapon, true, network.Closed, true},
        {"closed early", AdType::RewardForWeapon, {}, network.Closed, false},
        {"invalid reward", AdType::RewardForShopGift, false, network.Closed, false},
        {"not displayed", AdType::RewardForShopGift, {}, network.FailedToDisplay, true},
        {"error", AdType::RewardForShopGift, {}, network.Error, true},
        {"interstitial", AdType::Interstitial, false, network.Closed, true},
        {"unknown", AdType::Unknown, true, network.Closed, false},
    };
    for (const auto& test : cases) {
        network.onShow = [&](AdFormat format) {
            // The reward has to be reported before the ending, which settles the outcome. An empty
            // reward sends no report at all, as when the player closes the ad early.
            if (test.reward) network.RewardValidated(*test.reward);
            test.ending(format);
        };
        EXPECT_EQ(Watch(test.type), test.success) << test.name;
    }
}

TEST_F(AdsServiceTest, GiftsRestAfterTheLimitAndEveryAdDelaysTheInterstitial) {
    network.onShow = [&](AdFormat format) { network.Closed(format); };
    // The cooldowns are in minutes: 0.1 is 6 seconds and 0.2 is 12. The gifts are therefore still
    // resting after 11 seconds and back after 12, while the interstitial is ready at 11.
    ads.SetAdsConfig({.InterstitialUnlockCooldown = 0.1f, .ShopGiftUnlockCooldown = 0.2f, .ShopGiftWatchLimit = 2});
    ads.SetInterstitialEnabled(true);
    // The second round shows that the count of gifts starts from zero after the rest.
    for (int round = 0; round < 2; ++round) {
        Watch(AdType::RewardForShopGift);
        EXPECT_TRUE(ads.CanWatchAdForShopGift());
        Watch(AdType::RewardForShopGift);
        EXPECT_FALSE(ads.CanWatchInterstitialAd());
        RunSeconds(11);
        EXPECT_FALSE(ads.CanWatchAdForShopGift());
        ads.SetInterstitialEnabled(true);
        EXPECT_TRUE(ads.CanWatchInterstitialAd());
        RunSeconds(1);
        EXPECT_TRUE(ads.CanWatchAdForShopGift());
    }
    network.ConfigFailedToLoad("gone");
    EXPECT_FALSE(ads.CanWatchAdForShopGift());
}

TEST_F(AdsServiceTest, ASilentNetworkFailsInRealTimeEvenWhileTheGameIsPaused) {
    network.isReady = false;
    Time::SetScale(0);
    // With the game's time standing still, the limit can be reached by real time alone. The extra
    // 6 seconds let the service give up by itself before Watch does.
    EXPECT_FALSE(Watch(AdType::RewardForWeapon, MediationAdsImplementation::OutcomeTimeLimit + 6));
    // A failed ad must leave the service free for the next one.
    EXPECT_TRUE(ads.CanWatchAdForWeapon());
}

TEST_F(AdsServiceTest, TheStatusComesBackWhenTheCallerHasGone) {
    AdsService dummy(0, std::make_unique<DummyAdsImplementation>());
    std::vector<AdStatus> statuses;
    dummy.OnStatusChanged.Add(this, [&](AdStatus status) { statuses.push_back(status); });
    // The routine is stopped as soon as it has started, so its callback must not be called any
    // more. The ad itself goes on, which is why no other can be watched until the status is
    // inactive again.
    Start(dummy.ShowInterstitialAd([](bool) { FAIL(); })).Stop();
    EXPECT_FALSE(dummy.CanWatchAdForWeapon());
    RunSeconds(2);
    EXPECT_EQ(statuses, (std::vector{AdStatus::Active, AdStatus::Inactive}));
}

}  // namespace

}  // namespace Brennik::Tolvik
