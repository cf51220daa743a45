#pragma once

#include <optional>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "progression/ads/ad_network.h"

namespace Brennik::Tolvik {

/// The game's own ad network: a full-screen card with a countdown. Closing it before that has run out earns nothing.
class HouseAds final : public Component, public IAdNetwork {
public:
    void Initialize(bool) override { ConfigLoaded(); }
    /// It collects no data either way.
    void SetConsentGiven(bool) override {}
    void SetPaused(bool paused) override { isPaused = paused; }
    void Load(AdFormat format, std::string_view tag) override;
    bool IsReady(AdFormat, std::string_view) const override { return posters->ChildCount() > 0; }
    void Show(AdFormat format, std::string_view tag) override;

    void CloseAd();

private:
    Routine Run();
    void SetWatched(bool watched);

    Ref<Object> card;
    Ref<Object> posters;        // its children take turns
    Ref<Object> whileCounting;  // shown during the countdown
    Ref<Object> whenRewarded;   // shown after that of a rewarded ad
    Ref<Label> countdownText;
    Ref<Image> countdownRing;
    float duration = 5;  // real seconds, like the next
    float linger = 20;   // before a watched card closes by itself

    std::optional<AdFormat> showing;
    int posterIndex = 0;
    bool isPaused = false;

    REFLECT(HouseAds, Component, card, posters, whileCounting, whenRewarded, countdownText, countdownRing, duration,
            linger)
};

}  // namespace Brennik::Tolvik
