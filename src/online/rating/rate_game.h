#pragma once

#include "engine/scene/template.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// When and how the game asks to be rated.
class RateGameSettings : public Asset {
public:
    int minSessionCount = 0;
    int minCustomEventsCount = 0;  // the game counts none, so more than 0 keeps it from asking by itself
    float delayAfterInstallInHours = 0;
    float delayAfterLaunchInHours = 0;
    float postponeCooldownInHours = 0;
    bool requireInternetConnection = false;
    std::string storeUrl;  // nothing opens while it is empty
    Template dialog;       // with a `RateDialog`

    REFLECT(RateGameSettings, Asset, minSessionCount, minCustomEventsCount, delayAfterInstallInHours,
            delayAfterLaunchInHours, postponeCooldownInHours, requireInternetConnection, storeUrl, dialog)
};

/// Met from the moment that many stars are seen on that level.
struct StarsSeenAtLevel {
    bool IsMet(IPlayerProgress& progress) const;

    int starsSeen = 0;
    int levelIdentifier = 0;
};

/// Asks the player to rate the game. It remembers starts, postponements and the rating among the preferences.
namespace RateGame {
/// Counts a start. Until then the game never asks by itself.
void Init();
void ShowBasedOnProgress(IPlayerProgress& progress);
/// If the settings' conditions hold.
void Show();
void ForceShow();
bool HasStorePage();
}  // namespace RateGame

}  // namespace Brennik::Tolvik
