/*
 * Shows fullscreen ads through an ad network and reduces the network's events to one success flag.
 * Once the network's configuration has loaded, both formats are requested. A showing first waits
 * for its ad to be ready, then creates an `AdCall`, which starts the ad and keeps the outcome, and
 * polls it every frame under a second time limit. The hide event and then the callback end the
 * showing.
 */
#include "progression/ads/mediation_ads.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/host.h"

namespace Brennik::Tolvik {

namespace {

constexpr std::string_view Tag = "default";

/// One showing of an ad: it listens to the network for as long as it lives, and keeps the first outcome.
class AdCall : public Tracked {
public:
    // An interstitial starts out as a success, because closing it is enough. A rewarded ad starts
    // out as a failure, until the network validates the reward.
    AdCall(IAdNetwork& network, AdFormat format) : isSuccess(format == AdFormat::Interstitial) {
        network.WillDisplay.Add(this, [](AdFormat shown) { Log::Info("OnDisplaySoon: {}", shown); });
        network.DidDisplay.Add(this, [](AdFormat shown) { Log::Info("OnDisplaySuccess: {}", shown); });
        network.FailedToDisplay.Add(this, [this](AdFormat shown) { Finish("OnDisplayFailed", shown, true); });
        network.Error.Add(this, [this](AdFormat shown) { Finish("OnAdError", shown, true); });
        // `isSuccess` is read at the moment of closing, so a validation counts only if it comes
        // before the close.
        network.Closed.Add(this, [this](AdFormat shown) { Finish("OnAdClosed", shown, isSuccess); });
        if (format == AdFormat::Rewarded) network.RewardValidated.Add(this, [this](bool valid) { isSuccess = valid; });
        // Comes after the listeners, since the network may raise its events inside this very call.
        network.Show(format, Tag);
    }

    std::optional<bool> Outcome() const { return outcome; }

private:
    void Finish(std::string_view context, AdFormat shown, bool success) {
        // An error counts as success; without this check, the close that may follow it would turn
        // an unrewarded ad into a failure.
        if (outcome) return;
        Log::Info("{}: {}", context, shown);
        outcome = success;
    }

    bool isSuccess;
    std::optional<bool> outcome;
};

}  // namespace

MediationAdsImplementation::MediationAdsImplementation(Ref<IAdNetwork> network, bool initialConsent)
    : network(network) {
    if (!network) {
        OnMediationConfigFailToLoad("no ad network in the loaded scenes");
        return;
    }
    network->ConfigLoaded.Add(this, &MediationAdsImplementation::OnMediationConfigLoaded);
    network->ConfigFailedToLoad.Add(this, &MediationAdsImplementation::OnMediationConfigFailToLoad);
    network->AdAvailable.Add(this, [](AdFormat format) { Log::Info("OnAdAvailable: {}", format); });
    network->AdNotAvailable.Add(this, [](AdFormat format) { Log::Info("OnAdNotAvailable: {}", format); });
    Host::PauseChanged().Add(this, &MediationAdsImplementation::OnPauseChanged);
    // Comes last because the network may report its configuration inside this call; a listener
    // added later would miss it, and the ads would stay uninitialized.
    network->Initialize(initialConsent);
}

void MediationAdsImplementation::SetConsentGiven(bool consent) {
    if (network) network->SetConsentGiven(consent);
}

void MediationAdsImplementation::OnPauseChanged(bool paused) {
    if (network) network->SetPaused(paused);
}

void MediationAdsImplementation::OnMediationConfigLoaded() {
    isInitialized = true;
    // Both formats are requested ahead of need, as the showing routine only waits for readiness.
    network->Load(AdFormat::Rewarded, Tag);
    network->Load(AdFormat::Interstitial, Tag);
}

void MediationAdsImplementation::OnMediationConfigFailToLoad(const std::string& message) {
    isInitialized = false;
    Log::Info("OnMediationConfigFailToLoad: {}", message);
}

Routine MediationAdsImplementation::ShowRewardedRoutine(AdCallback callback) {
    return ShowFullscreenAdRoutine(AdFormat::Rewarded, std::move(callback));
}

Routine MediationAdsImplementation::ShowInterstitialRoutine(AdCallback callback) {
    return ShowFullscreenAdRoutine(AdFormat::Interstitial, std::move(callback));
}

Routine MediationAdsImplementation::ShowFullscreenAdRoutine(AdFormat format, AdCallback callback) {
    OnShowFullscreenAd();
    Log::Info("waiting for ad ... {}s timeout", timeout);
    // An ad that is ready costs no frame. Running out of time is not yet a failure: the ad is
    // shown anyway, and the network's answer decides.
    for (float left = timeout; left > 0 && network && !network->IsReady(format, Tag); left -= Time::RealDelta()) {
        co_await NextFrame();
    }

    bool success = false;
    if (network) {
        // Lives only in this block, so it has stopped listening before the callback, which may
        // start another ad.
        const AdCall call(*network, format);
        for (float left = OutcomeTimeLimit; left > 0 && network && !call.Outcome();) {
            co_await NextFrame();
            // Only frames with focus use up the limit: 40 seconds in front and 200 away leave
            // about 50 of the 90.
            if (Host::HasFocus()) left -= Time::RealDelta();
        }
        if (!call.Outcome()) Log::Warning("the ad reported no outcome");
        // No outcome, through the time limit or a lost network, counts as failure, unlike a
        // failure that the network reports.
        success = call.Outcome().value_or(false);
    }
    OnHideFullscreenAd();
    callback(success);
}

}  // namespace Brennik::Tolvik
