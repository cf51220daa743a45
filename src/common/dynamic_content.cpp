#include "common/dynamic_content.h"

#include <charconv>

#include "common/remote_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/scene/world.h"
#include "framework/values/saturating.h"

namespace Brennik::Tolvik::DynamicContent {

namespace {

struct DynamicContentData {
    int MedkitSize = 300;
    int MedkitCost = 200;
    float MedkitTime = 8;
    float MedkitHealingThreshold = 0.93f;
    std::vector<float> TimerCountDownTime{2, 4, 8};
    std::vector<int> RankTotalPercentages{88, 76, 59, 48, 31, 21, 13, 8, 4, 2};
    float OpponentMinHealthPercentage = 0.6f;
    float OpponentMaxHealthPercentage = 1.5f;
    float DatabaseMaxTimeoutSeconds = 10;
    int CoinRewardTournamentWin = 150;
    int CoinRewardDuelWin = 2;
    int CoinRewardNewSponkler = 150;
    int CoinRewardAllStars = 100;
    int CoinRewardFlawless = 100;
    std::string Environment = "release";
    std::string Country = "00";
    int CharacterBaseCost = 250;
    int CharacterItemCost = 75;
    int IdleBonusBigRewardOne = 500;
    int IdleBonusBigRewardTwo = 1000;
    int IdleBonusBigRewardThree = 1500;
    int DailyIdleBonusPerSponklerMin = 20;
    int DailyIdleBonusPerSponklerMax = 50;
    AdsConfig Ads;
    std::vector<float> MatchmakingOfflineDelayTimeSeconds{MatchmakingOfflineConfig::Default().SearchDuration,
                                                          MatchmakingOfflineConfig::Default().HintDuration};
    std::vector<std::string> ShopGroupFilter = ShopGroupFilters::Default();
    std::string ShopOfferCampaign;
    int ShopOnboardingTimeInMinutes = 1440;
    int ShopOfferTimeInMinutes = 10;
    std::vector<std::string> Languages{"en", "sv", "es", "pt", "de", "fr", "it"};
};

DynamicContentData data;

const PhaseHook reset{Phase::Reset, [] { data = {}; }};

// Each of these leaves `value` alone, and answers false, when the text doesn't fit.

template <class Number>
    requires std::is_arithmetic_v<Number>
bool Parse(std::string_view text, Number& value) {
    text = Trim(text);
    Number parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(double(parsed))) return false;
    value = parsed;
    return true;
}

bool Parse(std::string_view text, std::string& value) {
    value = text;
    return true;
}

bool Parse(std::string_view text, std::vector<std::string>& value) {
    value = Split(ReplaceAll(std::string(text), " ", ""), ',');
    return true;
}

template <class Number>
bool Parse(std::string_view text, std::vector<Number>& value, size_t minimumCount = 1) {
    std::vector<Number> parsed;
    for (const std::string& piece : Split(text, ',')) {
        if (!Parse(piece, parsed.emplace_back())) return false;
    }
    if (parsed.size() < minimumCount) return false;
    value = std::move(parsed);
    return true;
}

void Apply(const Node& values) {
    const auto read = [&](std::string_view key, auto& field, auto... limits) {
        const Node* node = values.Find(key);
        if (!node) return;
        const bool isScalar = node->IsText() || node->IsNumber();
        if (!isScalar || !Parse(node->AsText(), field, limits...)) Log::Warning("Ignored the remote value of {}", key);
    };
    read("medkit_size", data.MedkitSize);
    read("medkit_cost", data.MedkitCost);
    read("coin_reward_tournament_win", data.CoinRewardTournamentWin);
    read("coin_reward_duel_win", data.CoinRewardDuelWin);
    read("coin_reward_new_sponkler", data.CoinRewardNewSponkler);
    read("coin_reward_all_stars", data.CoinRewardAllStars);
    read("coin_reward_flawless", data.CoinRewardFlawless);
    read("character_base_cost", data.CharacterBaseCost);
    read("character_item_cost", data.CharacterItemCost);
    read("idle_bonus_big_reward_one", data.IdleBonusBigRewardOne);
    read("idle_bonus_big_reward_two", data.IdleBonusBigRewardTwo);
    read("idle_bonus_big_reward_three", data.IdleBonusBigRewardThree);
    read("daily_idle_bonus_per_sponkler_min", data.DailyIdleBonusPerSponklerMin);
    read("daily_idle_bonus_per_sponkler_max", data.DailyIdleBonusPerSponklerMax);
    read("ads_shop_gift_watch_limit", data.Ads.ShopGiftWatchLimit);
    read("shop_offer_time_in_minutes", data.ShopOfferTimeInMinutes);
    read("shop_onboarding_time_in_minutes", data.ShopOnboardingTimeInMinutes);
    read("timer_countdown_time", data.TimerCountDownTime);
    read("environment", data.Environment);
    read("country", data.Country);
    read("shop_offer_campaign", data.ShopOfferCampaign);
    read("shop_group_filter", data.ShopGroupFilter);
    read("rank_total_percentage", data.RankTotalPercentages);
    read("matchmaking_offline_delay_time_seconds", data.MatchmakingOfflineDelayTimeSeconds, size_t{2});
    read("languages", data.Languages);
    read("medkit_time", data.MedkitTime);
    read("medkit_healing_threshold", data.MedkitHealingThreshold);
    read("database_max_timeout_seconds", data.DatabaseMaxTimeoutSeconds);
    read("ads_interstitial_unlock_cooldown", data.Ads.InterstitialUnlockCooldown);
    read("ads_shop_gift_unlock_cooldown", data.Ads.ShopGiftUnlockCooldown);
    read("ads_warmup_time_seconds", data.Ads.AdsWarmupTimeSeconds);
    read("opponent_min_health_percentage", data.OpponentMinHealthPercentage);
    read("opponent_max_health_percentage", data.OpponentMaxHealthPercentage);
    Log::Info("Fetched new data from remote config environment \"{}\"", data.Environment);
}

/// The entry for a number that counts from 1; beyond either end, the nearest.
template <class T>
T NearestEntry(const std::vector<T>& list, int number) {
    return list[std::clamp(number, 1, int(list.size())) - 1];
}

}  // namespace

void FetchFromRemote() {
    RemoteConfigLocator::Service()->Fetch([](const std::optional<Node>& values) {
        if (values && values->IsMap()) Apply(*values);
        OnFetchedRemote();
    });
}

int MedkitSize() { return data.MedkitSize; }
int MedkitCost() { return data.MedkitCost; }
float MedkitTime() { return data.MedkitTime; }
float MedkitHealingThreshold() { return data.MedkitHealingThreshold; }

float GetRandomizedOpponentHealth(float maxHealth) {
    const float fraction = Random::Range(data.OpponentMinHealthPercentage, data.OpponentMaxHealthPercentage);
    return std::min(fraction * maxHealth, maxHealth);
}

int CoinRewardTournamentWin() { return data.CoinRewardTournamentWin; }
int CoinRewardDuelWin() { return data.CoinRewardDuelWin; }
int CoinRewardNewSponkler() { return data.CoinRewardNewSponkler; }
int CoinRewardAllStars() { return data.CoinRewardAllStars; }
int CoinRewardFlawless() { return data.CoinRewardFlawless; }

int GetAccumulatedSponkerPrice(int bought) {
    return Saturate(data.CharacterBaseCost + int64_t{bought} * data.CharacterItemCost);
}

int DailyIdleBonusPerSponklerMin() { return data.DailyIdleBonusPerSponklerMin; }
int DailyIdleBonusPerSponklerMax() { return data.DailyIdleBonusPerSponklerMax; }

int GetIdleBonusBigRewardAmount(IdleBonusRewardType type) {
    switch (type) {
        case IdleBonusRewardType::CoinsSmall: return data.IdleBonusBigRewardOne;
        case IdleBonusRewardType::CoinsMedium: return data.IdleBonusBigRewardTwo;
        case IdleBonusRewardType::CoinsLarge: return data.IdleBonusBigRewardThree;
        default: return 0;
    }
}

float GetTimerCountDownTimeForLevel(int identifier) { return NearestEntry(data.TimerCountDownTime, identifier); }
int GetTotalPercentageForRank(int identifier) { return NearestEntry(data.RankTotalPercentages, identifier); }

const std::string& Environment() { return data.Environment; }
const std::string& Country() { return data.Country; }
bool IsLanguageAvailable(std::string_view languageCode) { return std::ranges::count(data.Languages, languageCode) > 0; }
float DatabaseMaxTimeoutSeconds() { return data.DatabaseMaxTimeoutSeconds; }

MatchmakingOfflineConfig GetMatchmakingOfflineConfig() {
    return {data.MatchmakingOfflineDelayTimeSeconds[0], data.MatchmakingOfflineDelayTimeSeconds[1]};
}

const std::string& ShopOfferCampaign() { return data.ShopOfferCampaign; }
int ShopOnboardingTimeInMinutes() { return data.ShopOnboardingTimeInMinutes; }
int ShopOfferTimeInMinutes() { return data.ShopOfferTimeInMinutes; }
const std::vector<std::string>& ShopGroupFilter() { return data.ShopGroupFilter; }
AdsConfig GetAdsConfig() { return data.Ads; }

}  // namespace Brennik::Tolvik::DynamicContent
