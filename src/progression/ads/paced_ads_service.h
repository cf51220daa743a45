#pragma once

#include <memory>

#include "progression/ads/ads_implementation.h"

namespace Brennik::Tolvik {

/// Shows one ad at a time, and keeps the cooldowns and the gift's watch limit, which last for the run.
class AdsService final : public IAdsService {
public:
    /// With the ad network that it finds in the loaded scenes. The delay, in real seconds, comes before each ad.
    AdsService(float minimumAdsDelay, bool isConsentGiven);
    AdsService(float minimumAdsDelay, std::unique_ptr<IAdsImplmentation> implementation);

    bool CanWatchAdForWeapon() const override { return CanWatchAnyAd(); }
    bool CanWatchInterstitialAd() const override;
    bool CanWatchAdForShopGift() const override;

    Routine ShowAd(AdType adType, AdCallback onCompleted) override;
    void SetAdsConfig(AdsConfig value) override;
    void SetInterstitialEnabled(bool enabled) override;
    void SetConsentGiven(bool consent) override { implementation->SetConsentGiven(consent); }

private:
    bool CanWatchAnyAd() const;
    Routine Play(AdType adType, AdCallback report);
    void UpdateShopGiftWatchAndCooldown();
    void RestartInterstitialCooldown();
    void TriggerStatusChanged(AdStatus value);

    std::unique_ptr<IAdsImplmentation> implementation;
    AdsConfig config = AdsConfig::Default();
    float minimumAdsDelay;
    AdStatus status = AdStatus::Inactive;
    double interstitialAdUnlockTime = 0;  // real seconds since the start, like the gift's
    bool interstitialEnabled = false;
    int watchedShopGiftAds = 0;
    double shopGiftAdUnlockTime = 0;
    RoutineGroup runner;
};

}  // namespace Brennik::Tolvik
