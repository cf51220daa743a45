#pragma once

#include "progression/ads/ads_service.h"

namespace Brennik::Tolvik {

/// Shows one ad and boils what happens down to success or failure.
class IAdsImplmentation : public Tracked {
public:
    virtual bool IsInitialized() const = 0;
    /// The real seconds that an ad may take to become ready.
    virtual void SetTimeout(float seconds) = 0;
    virtual void SetConsentGiven(bool consent) = 0;
    virtual Routine ShowRewardedRoutine(AdCallback callback) = 0;
    virtual Routine ShowInterstitialRoutine(AdCallback callback) = 0;
    /// These two run by themselves, in place of the last of them.
    void ShowRewarded(AdCallback callback) { Run(ShowRewardedRoutine(std::move(callback))); }
    void ShowInterstitial(AdCallback callback) { Run(ShowInterstitialRoutine(std::move(callback))); }

    Event<> OnShowFullscreenAd;
    Event<> OnHideFullscreenAd;

private:
    void Run(Routine ad) {
        runner.StopAll();
        runner.Start(std::move(ad));
    }

    RoutineGroup runner;
};

/// Fakes an ad without any network.
class DummyAdsImplementation final : public IAdsImplmentation {
public:
    bool IsInitialized() const override { return true; }
    void SetTimeout(float) override {}
    void SetConsentGiven(bool) override {}
    Routine ShowRewardedRoutine(AdCallback callback) override {
        OnShowFullscreenAd();
        co_await EndOfFrame();
        co_await RealSeconds(1);
        OnHideFullscreenAd();
        co_await RealSeconds(0.5f);
        callback(true);
        co_await EndOfFrame();
    }
    Routine ShowInterstitialRoutine(AdCallback callback) override { return ShowRewardedRoutine(std::move(callback)); }
};

}  // namespace Brennik::Tolvik
