/*
 * Decides when an ad may be watched and runs the showing on the service's own runner. The queries
 * combine the implementation's readiness, the status, the connection, the unlock times and the
 * count of shop gift ads. A showing turns the status active, waits the minimum delay, plays the
 * ad, and restarts the interstitial cooldown before the status turns inactive, whatever kind of ad
 * it was.
 */
#include "progression/ads/paced_ads_service.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/host.h"
#include "engine/scene/scene.h"
#include "progression/ads/mediation_ads.h"

namespace Brennik::Tolvik {

namespace {

// Cuts to whole seconds: 1.51 minutes are 90.6 seconds and unlock after 90.
double UnlockTimeAfter(float minutes) { return Time::PreciseRealNow() + std::trunc(minutes * 60); }

}  // namespace

AdsService::AdsService(float minimumAdsDelay, bool isConsentGiven)
    : AdsService(minimumAdsDelay,
                 std::make_unique<MediationAdsImplementation>(Scenes::Find<IAdNetwork>(), isConsentGiven)) {}

AdsService::AdsService(float minimumAdsDelay, std::unique_ptr<IAdsImplmentation> implementation)
    : implementation(std::move(implementation)), minimumAdsDelay(minimumAdsDelay) {}

bool AdsService::CanWatchAnyAd() const {
    return implementation->IsInitialized() && status == AdStatus::Inactive && Device::IsReachable();
}

bool AdsService::CanWatchInterstitialAd() const {
    return CanWatchAnyAd() && Time::PreciseRealNow() >= interstitialAdUnlockTime && interstitialEnabled;
}

bool AdsService::CanWatchAdForShopGift() const {
    return CanWatchAnyAd() && Time::PreciseRealNow() >= shopGiftAdUnlockTime &&
           watchedShopGiftAds < config.ShopGiftWatchLimit;
}

void AdsService::SetAdsConfig(AdsConfig value) {
    config = value;
    implementation->SetTimeout(config.AdsWarmupTimeSeconds);
    // The old unlock time was reckoned with the old configuration, so the wait begins again with
    // the new one.
    RestartInterstitialCooldown();
}

void AdsService::SetInterstitialEnabled(bool enabled) {
    // Only the step from off to on restarts the wait; enabling it twice doesn't put the next ad
    // off.
    if (enabled && !interstitialEnabled) RestartInterstitialCooldown();
    interstitialEnabled = enabled;
}

Routine AdsService::ShowAd(AdType adType, AdCallback onCompleted) {
    // Shared, because `Play` can outlive this routine and its report still writes here.
    const auto success = std::make_shared<bool>(false);
    if (adType == AdType::Unknown || !IsNamed(adType)) {
        co_await NextFrame();
    } else {
        // The ad doesn't belong to the caller: were it to stop with the caller, input would stay blocked for good.
        co_await runner.Start(Play(adType, [success](bool result) { *success = result; }));
    }
    if (onCompleted) onCompleted(*success);
}

Routine AdsService::Play(AdType adType, AdCallback report) {
    try {
        TriggerStatusChanged(AdStatus::Active);
        // Counted before the ad plays, so one that fails uses up a watch too.
        if (adType == AdType::RewardForShopGift) UpdateShopGiftWatchAndCooldown();
        co_await RealSeconds(minimumAdsDelay);
        if (adType == AdType::Interstitial) {
            co_await implementation->ShowInterstitialRoutine(report);
        } else {
            co_await implementation->ShowRewardedRoutine(report);
        }
    } catch (const std::exception& exception) {
        Log::Exception(exception, "an ad");
    }
    // Stands after the catch, so an ad that throws still frees the service. The cooldown comes
    // first, so that listeners told of the inactive status already find it running.
    RestartInterstitialCooldown();
    TriggerStatusChanged(AdStatus::Inactive);
}

void AdsService::UpdateShopGiftWatchAndCooldown() {
    // With a limit of 3, the first two ads return here; the third clears the count and starts the
    // cooldown, which alone then blocks the next.
    if (++watchedShopGiftAds < config.ShopGiftWatchLimit) return;
    watchedShopGiftAds = 0;
    shopGiftAdUnlockTime = UnlockTimeAfter(config.ShopGiftUnlockCooldown);
}

void AdsService::RestartInterstitialCooldown() {
    interstitialAdUnlockTime = UnlockTimeAfter(config.InterstitialUnlockCooldown);
}

void AdsService::TriggerStatusChanged(AdStatus value) {
    status = value;
    OnStatusChanged(value);
}

}  // namespace Brennik::Tolvik
