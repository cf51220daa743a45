/*
 * Plays a poster card as an ad and reports its stages through the ad network's calls. Show starts
 * a countdown, at whose end a rewarded ad pays out; the card then lingers and closes, unless
 * CloseAd came first.
 */
#include "menus/ads/house_ads.h"

#include <cmath>

#include "engine/core/time.h"

namespace Brennik::Tolvik {

void HouseAds::Load(AdFormat format, std::string_view tag) {
    IsReady(format, tag) ? AdAvailable(format) : AdNotAvailable(format);
}

void HouseAds::Show(AdFormat format, std::string_view tag) {
    if (!IsReady(format, tag)) return FailedToDisplay(format);

    WillDisplay(format);
    showing = format;
    for (int i = 0; i < posters->ChildCount(); ++i) posters->Child(i)->SetActive(i == posterIndex);
    // With three posters the index runs 0, 1, 2, 0. The check above rules out a division by zero
    // children.
    posterIndex = (posterIndex + 1) % posters->ChildCount();
    card->SetActive(true);
    StopAllRoutines();
    Start(Run());
    DidDisplay(format);
}

Routine HouseAds::Run() {
    SetWatched(false);
    for (float left = duration; left > 0; left -= isPaused ? 0 : Time::RealDelta()) {
        // Rounded up, so 0.2 seconds left still reads 1.
        countdownText->SetText(std::to_string(int(std::ceil(left))));
        countdownRing->SetFillAmount(left / duration);
        co_await NextFrame();
    }
    SetWatched(true);
    if (showing == AdFormat::Rewarded) RewardValidated(true);
    co_await RealSeconds(linger);
    CloseAd();
}

void HouseAds::SetWatched(bool watched) {
    whileCounting->SetActive(!watched);
    whenRewarded->SetActive(watched && showing == AdFormat::Rewarded);
}

void HouseAds::CloseAd() {
    if (!showing) return;
    StopAllRoutines();
    card->SetActive(false);
    // Emptied before Closed is called, so a repeated CloseAd returns early.
    Closed(*std::exchange(showing, {}));
}

REGISTER(HouseAds)
REGISTER_COMMAND(HouseAds, CloseAd)

}  // namespace Brennik::Tolvik
