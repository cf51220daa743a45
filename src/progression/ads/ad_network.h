#pragma once

#include <string>
#include <string_view>

#include "engine/core/enumeration.h"
#include "engine/core/event.h"

namespace Brennik::Tolvik {

ENUMERATION(AdFormat, Rewarded, Interstitial)

/// Whoever supplies the ads. Its events are about whichever ad is showing, and may come inside the call that causes
/// them.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual void Initialize(bool consentGiven) = 0;
    virtual void SetConsentGiven(bool consent) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Load(AdFormat format, std::string_view tag) = 0;
    virtual bool IsReady(AdFormat format, std::string_view tag) const = 0;
    virtual void Show(AdFormat format, std::string_view tag) = 0;

    Event<> ConfigLoaded;
    Event<const std::string&> ConfigFailedToLoad;
    Event<AdFormat> AdAvailable;
    Event<AdFormat> AdNotAvailable;
    Event<AdFormat> WillDisplay;
    Event<AdFormat> DidDisplay;
    Event<AdFormat> FailedToDisplay;
    Event<AdFormat> Error;
    Event<AdFormat> Closed;
    Event<bool> RewardValidated;
};

}  // namespace Brennik::Tolvik
