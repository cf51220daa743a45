/*
 * Fakes an ad as a three-second wait between two status changes, closing all three kinds of ad
 * meanwhile; the callback comes last, when they are open again.
 */
#include "progression/ads/ads_service.h"

#include "engine/core/log.h"

namespace Brennik::Tolvik {

Routine AdsServiceStub::ShowAd(AdType, AdCallback onCompleted) {
    constexpr float Duration = 3;
    TriggerStatusChanged(AdStatus::Active);
    co_await Seconds(Duration);
    TriggerStatusChanged(AdStatus::Inactive);
    if (onCompleted) onCompleted(true);
}

void AdsServiceStub::TriggerStatusChanged(AdStatus status) {
    Log::Info("TriggerStatusChanged {}", status);
    canWatchAdForWeapon = canWatchInterstitialAd = canWatchAdForShopGift = status == AdStatus::Inactive;
    OnStatusChanged(status);
}

}  // namespace Brennik::Tolvik
