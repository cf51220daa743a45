#pragma once

#include <functional>

#include "common/tuning_records.h"
#include "engine/core/enumeration.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

ENUMERATION(AdType, Unknown = -1, Interstitial, RewardForShopGift, RewardForWeapon)
ENUMERATION(AdStatus, Inactive, Active)

/// Told whether the ad has earned its reward.
using AdCallback = std::function<void(bool)>;

/// The game's pacing of ads. Callers ask whether one can be watched; showing one doesn't ask again.
class IAdsService : public Tracked {
public:
    virtual bool CanWatchAdForWeapon() const = 0;
    virtual bool CanWatchInterstitialAd() const = 0;
    virtual bool CanWatchAdForShopGift() const = 0;

    virtual Routine ShowAd(AdType adType, AdCallback onCompleted = {}) = 0;
    Routine ShowRewardedAdForWeapon(AdCallback onCompleted = {}) {
        return ShowAd(AdType::RewardForWeapon, std::move(onCompleted));
    }
    Routine ShowRewardedAdForShopGift(AdCallback onCompleted = {}) {
        return ShowAd(AdType::RewardForShopGift, std::move(onCompleted));
    }
    Routine ShowInterstitialAd(AdCallback onCompleted = {}) {
        return ShowAd(AdType::Interstitial, std::move(onCompleted));
    }

    virtual void SetAdsConfig(AdsConfig config) = 0;
    virtual void SetInterstitialEnabled(bool enabled) = 0;
    virtual void SetConsentGiven(bool consent) = 0;

    Event<AdStatus> OnStatusChanged;
};

/// Fakes every ad with a wait that always succeeds.
class AdsServiceStub : public IAdsService {
public:
    bool CanWatchAdForWeapon() const override { return canWatchAdForWeapon; }
    bool CanWatchInterstitialAd() const override { return canWatchInterstitialAd; }
    bool CanWatchAdForShopGift() const override { return canWatchAdForShopGift; }

    Routine ShowAd(AdType adType, AdCallback onCompleted) override;
    void SetAdsConfig(AdsConfig) override {}
    void SetInterstitialEnabled(bool) override {}
    void SetConsentGiven(bool) override {}

    // Every ad sets all three anew.
    bool canWatchAdForWeapon = true;
    bool canWatchInterstitialAd = true;
    bool canWatchAdForShopGift = true;

private:
    void TriggerStatusChanged(AdStatus status);
};

using AdsLocator = Locator<IAdsService, AdsServiceStub>;

}  // namespace Brennik::Tolvik
