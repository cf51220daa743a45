#pragma once

#include "progression/ads/ad_network.h"
#include "progression/ads/ads_implementation.h"

namespace Brennik::Tolvik {

/// The bridge to an ad network. An ad that the network fails to show counts as watched: that is not the player's fault.
class MediationAdsImplementation final : public IAdsImplmentation {
public:
    /// The real seconds, with the game in front, after which an ad without an outcome has failed.
    static constexpr float OutcomeTimeLimit = 90;

    /// Without a network it is never initialized.
    MediationAdsImplementation(Ref<IAdNetwork> network, bool initialConsent);

    bool IsInitialized() const override { return isInitialized && network; }
    void SetTimeout(float seconds) override { timeout = seconds; }
    void SetConsentGiven(bool consent) override;
    Routine ShowRewardedRoutine(AdCallback callback) override;
    Routine ShowInterstitialRoutine(AdCallback callback) override;

private:
    void OnMediationConfigLoaded();
    void OnMediationConfigFailToLoad(const std::string& message);
    void OnPauseChanged(bool paused);
    Routine ShowFullscreenAdRoutine(AdFormat format, AdCallback callback);

    Ref<IAdNetwork> network;
    bool isInitialized = false;
    float timeout = AdsConfig::Default().AdsWarmupTimeSeconds;
};

}  // namespace Brennik::Tolvik
