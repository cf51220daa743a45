#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/tuning_records.h"
#include "engine/core/event.h"

/// The game's tuned numbers. Each has a built-in default, so that the game plays offline, and a server may replace it.

namespace Brennik::Tolvik::DynamicContent {

/// The stars that end the onboarding and open the other tabs.
inline constexpr int StarsNeededForFreedom = 2;

/// After every fetch, whether or not it brought anything.
inline Event<> OnFetchedRemote;

/// Asks the service in `RemoteConfigLocator`. A value that is absent or makes no sense stays as it is.
void FetchFromRemote();

int MedkitSize();
int MedkitCost();
float MedkitTime();
float MedkitHealingThreshold();
float GetRandomizedOpponentHealth(float maxHealth);

int CoinRewardTournamentWin();
int CoinRewardDuelWin();
int CoinRewardNewSponkler();
int CoinRewardAllStars();
int CoinRewardFlawless();
int GetAccumulatedSponkerPrice(int bought);

int DailyIdleBonusPerSponklerMin();
int DailyIdleBonusPerSponklerMax();
int GetIdleBonusBigRewardAmount(IdleBonusRewardType type);

/// In hours.
float GetTimerCountDownTimeForLevel(int identifier);
int GetTotalPercentageForRank(int identifier);

const std::string& Environment();
const std::string& Country();
bool IsLanguageAvailable(std::string_view languageCode);
float DatabaseMaxTimeoutSeconds();
MatchmakingOfflineConfig GetMatchmakingOfflineConfig();

const std::string& ShopOfferCampaign();
int ShopOnboardingTimeInMinutes();
int ShopOfferTimeInMinutes();
const std::vector<std::string>& ShopGroupFilter();
AdsConfig GetAdsConfig();

}  // namespace Brennik::Tolvik::DynamicContent
