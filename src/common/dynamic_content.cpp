/*
 * Serves the game's tuned numbers, texts and lists from one shared record. The first use builds it
 * from the member initializers and the defaults in the tuning table; a remote fetch then lays its
 * values on top, key by key. `EachKey` pairs every remote key with its field and drives both
 * passes, so a key means the same field in each. A remote value that doesn't parse or is out of
 * range leaves the old one in place. Getters read the record when called, so their answers can
 * change after a fetch or a reset.
 */
#include "common/dynamic_content.h"

#include <charconv>

#include "common/remote_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "framework/values/saturating.h"

namespace Brennik::Tolvik::DynamicContent {

namespace {

/// The tuned numbers take their defaults from `content/online/tuning.yaml`.
struct DynamicContentData {
    int MedkitSize = 0;
    int MedkitCost = 0;
    float MedkitTime = 0;
    float MedkitHealingThreshold = 0;
    std::vector<float> TimerCountDownTime;
    std::vector<int> RankTotalPercentages;
    float OpponentMinHealthPercentage = 0;
    float OpponentMaxHealthPercentage = 0;
    float DatabaseMaxTimeoutSeconds = 0;
    int CoinRewardTournamentWin = 0;
    int CoinRewardDuelWin = 0;
    int CoinRewardNewSponkler = 0;
    int CoinRewardAllStars = 0;
    int CoinRewardFlawless = 0;
    std::string Environment = "release";
    std::string Country = "00";
    int CharacterBaseCost = 0;
    int CharacterItemCost = 0;
    int IdleBonusBigRewardOne = 0;
    int IdleBonusBigRewardTwo = 0;
    int IdleBonusBigRewardThree = 0;
    int DailyIdleBonusPerSponklerMin = 0;
    int DailyIdleBonusPerSponklerMax = 0;
    AdsConfig Ads;
    // Search time first, then hint time; `GetMatchmakingOfflineConfig` reads the entries in this
    // order.
    std::vector<float> MatchmakingOfflineDelayTimeSeconds{MatchmakingOfflineConfig::Default().SearchDuration,
                                                          MatchmakingOfflineConfig::Default().HintDuration};
    std::vector<std::string> ShopGroupFilter = ShopGroupFilters::Default();
    std::string ShopOfferCampaign;
    int ShopOnboardingTimeInMinutes = 0;
    int ShopOfferTimeInMinutes = 0;
    std::vector<std::string> Languages{"en", "sv", "es", "pt", "de", "fr", "it"};
};

/// Calls `visit(key, field)` for each remote key, in the order in which an answer is applied, and gives the number
/// lists their least length.
template <class Visit>
void EachKey(DynamicContentData& data, Visit visit) {
    // A field without a line here can be reached neither by the table nor by an answer and stays
    // at its initializer. The visitors are generic, so a field of a new type also needs a `Parse`
    // that takes it.
    visit("medkit_size", data.MedkitSize);
    visit("medkit_cost", data.MedkitCost);
    visit("coin_reward_tournament_win", data.CoinRewardTournamentWin);
    visit("coin_reward_duel_win", data.CoinRewardDuelWin);
    visit("coin_reward_new_sponkler", data.CoinRewardNewSponkler);
    visit("coin_reward_all_stars", data.CoinRewardAllStars);
    visit("coin_reward_flawless", data.CoinRewardFlawless);
    visit("character_base_cost", data.CharacterBaseCost);
    visit("character_item_cost", data.CharacterItemCost);
    visit("idle_bonus_big_reward_one", data.IdleBonusBigRewardOne);
    visit("idle_bonus_big_reward_two", data.IdleBonusBigRewardTwo);
    visit("idle_bonus_big_reward_three", data.IdleBonusBigRewardThree);
    visit("daily_idle_bonus_per_sponkler_min", data.DailyIdleBonusPerSponklerMin);
    visit("daily_idle_bonus_per_sponkler_max", data.DailyIdleBonusPerSponklerMax);
    visit("ads_shop_gift_watch_limit", data.Ads.ShopGiftWatchLimit);
    visit("shop_offer_time_in_minutes", data.ShopOfferTimeInMinutes);
    visit("shop_onboarding_time_in_minutes", data.ShopOnboardingTimeInMinutes);
    visit("timer_countdown_time", data.TimerCountDownTime);
    visit("environment", data.Environment);
    visit("country", data.Country);
    visit("shop_offer_campaign", data.ShopOfferCampaign);
    visit("shop_group_filter", data.ShopGroupFilter);
    visit("rank_total_percentage", data.RankTotalPercentages);
    // The least length is 2 because `GetMatchmakingOfflineConfig` reads entries 0 and 1 without a
    // check. Entries after those are accepted but not used.
    visit("matchmaking_offline_delay_time_seconds", data.MatchmakingOfflineDelayTimeSeconds, size_t{2});
    visit("languages", data.Languages);
    visit("medkit_time", data.MedkitTime);
    visit("medkit_healing_threshold", data.MedkitHealingThreshold);
    visit("database_max_timeout_seconds", data.DatabaseMaxTimeoutSeconds);
    visit("ads_interstitial_unlock_cooldown", data.Ads.InterstitialUnlockCooldown);
    visit("ads_shop_gift_unlock_cooldown", data.Ads.ShopGiftUnlockCooldown);
    visit("ads_warmup_time_seconds", data.Ads.AdsWarmupTimeSeconds);
    visit("opponent_min_health_percentage", data.OpponentMinHealthPercentage);
    visit("opponent_max_health_percentage", data.OpponentMaxHealthPercentage);
}

// For a key, `Data` reads an optional `default` and `Apply` an optional `range`.
const Node& Table() { return Content::Read("online/tuning"); }

/// The defaults until the first use after a start or a reset.
std::optional<DynamicContentData> data;

DynamicContentData& Data() {
    if (data) return *data;
    // The trailing pack swallows the least lengths, which bind remote values only. Lists in the
    // table must therefore be long enough for their readers by themselves.
    EachKey(data.emplace(), [](std::string_view key, auto& field, auto...) {
        const Node* entry = Table().Find(key);
        // A key without an entry, or whose entry has no default, keeps the member's initializer.
        if (entry && entry->Has("default")) field = FromNode((*entry)["default"], field);
    });
    return *data;
}

// Fetched values go too: the next use starts from the defaults, until another fetch is applied.
const PhaseHook reset{Phase::Reset, [] { data.reset(); }};

// Each of these leaves `value` alone, and answers false, when the text doesn't fit.

template <class Number>
    requires std::is_arithmetic_v<Number>
bool Parse(std::string_view text, Number& value) {
    text = Trim(text);
    Number parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text has to be the number: "12.5" for an int stops at the point and fails, as does
    // "99999999999", which is too large for a 32-bit int. The last test turns away "inf" and
    // "nan", which `from_chars` accepts for floats.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(double(parsed))) return false;
    value = parsed;
    return true;
}

bool Parse(std::string_view text, std::string& value) {
    // Taken as it stands, with outer spaces and even when empty.
    value = text;
    return true;
}

bool Parse(std::string_view text, std::vector<std::string>& value) {
    // Spaces go before the split, so "en, sv" gives "en" and "sv", which the exact comparison in
    // `IsLanguageAvailable` relies on.
    value = Split(ReplaceAll(std::string(text), " ", ""), ',');
    return true;
}

template <class Number>
bool Parse(std::string_view text, std::vector<Number>& value, size_t minimumCount = 1) {
    // Built aside, so a list is taken whole or not at all: "5, 4, x" fails at its third piece and
    // the old list stays.
    std::vector<Number> parsed;
    for (const std::string& piece : Split(text, ',')) {
        if (!Parse(piece, parsed.emplace_back())) return false;
    }
    if (parsed.size() < minimumCount) return false;
    value = std::move(parsed);
    return true;
}

/// Whether a number, or each of a list's, lies within the key's range, both ends included. The ends are read from
/// their text as the value was, so that "0.01" at an end of a float's range is the same float on both sides. Texts
/// have no range.
template <class T>
bool IsInRange(const T& value, const Node& range) {
    // Three cases: a number is compared, a list of numbers is checked entry by entry, and
    // everything else passes. A string has to be excluded by name in the second, since its
    // `front()` is a char and adding 0 to it compiles; a list of strings drops out because a
    // string plus 0 does not.
    if constexpr (std::is_arithmetic_v<T>) {
        T low{}, high{};
        if (!range.IsList() || range.Size() != 2 || !Parse(range.At(0).AsText(), low) ||
            !Parse(range.At(1).AsText(), high)) {
            // A malformed range is an error in the table, not in the remote value, so it is
            // reported against the table's node.
            range.Fail("expected a range of two numbers");
        }
        return value >= low && value <= high;
    } else if constexpr (requires { value.front() + 0; } && !std::is_same_v<T, std::string>) {
        return std::ranges::all_of(value, [&](auto each) { return IsInRange(each, range); });
    } else {
        return true;
    }
}

void Apply(const Node& values) {
    // Fetching this first puts the defaults in place before anything is laid over them. Keys
    // missing from an answer keep what they have, including values from an earlier answer.
    DynamicContentData& data = Data();
    EachKey(data, [&](std::string_view key, auto& field, auto... limits) {
        const Node* node = values.Find(key);
        if (!node) return;
        // Lists have to arrive as one text with commas; a real list or a map is turned down here.
        const bool isScalar = node->IsText() || node->IsNumber();
        // Works on a copy until both the parse and the range check have passed. The early returns
        // leave only this key's visit, so one bad value doesn't hold up the rest.
        auto value = field;
        if (!isScalar || !Parse(node->AsText(), value, limits...)) {
            return Log::Warning("Ignored the remote value of {}", key);
        }
        // A key without an entry or without a range is accepted as soon as it parses.
        if (const Node* entry = Table().Find(key); entry && entry->Has("range")) {
            if (const Node& range = (*entry)["range"]; !IsInRange(value, range)) {
                return Log::Warning("Ignored the remote value of {}: {} is outside {} to {}", key, node->AsText(),
                                    range.At(0).AsText(), range.At(1).AsText());
            }
        }
        field = std::move(value);
    });
    Log::Info("Fetched new data from remote config environment \"{}\"", data.Environment);
}

/// The entry for a number that counts from 1; beyond either end, the nearest.
template <class T>
T NearestEntry(const std::vector<T>& list, int number) {
    // For {30, 25, 20}, number 2 gives 25, 0 gives 30 and 9 gives 20. The list needs at least one
    // entry, which `Parse` demands of remote number lists.
    return list[std::clamp(number, 1, int(list.size())) - 1];
}

}  // namespace

void FetchFromRemote() {
    RemoteConfigLocator::Service()->Fetch([](const std::optional<Node>& values) {
        if (values && values->IsMap()) Apply(*values);
        // Runs whatever the answer was, so it tells that the fetch is over, not that a value has
        // changed.
        OnFetchedRemote();
    });
}

int MedkitSize() { return Data().MedkitSize; }
int MedkitCost() { return Data().MedkitCost; }
float MedkitTime() { return Data().MedkitTime; }
float MedkitHealingThreshold() { return Data().MedkitHealingThreshold; }

float GetRandomizedOpponentHealth(float maxHealth) {
    // The bounds are fractions, not percent: 0.5 to 0.8 of a maximum of 100 gives 50 to 80. The
    // cap below keeps a fraction over 1 from exceeding full health.
    const float fraction = Random::Range(Data().OpponentMinHealthPercentage, Data().OpponentMaxHealthPercentage);
    return std::min(fraction * maxHealth, maxHealth);
}

int CoinRewardTournamentWin() { return Data().CoinRewardTournamentWin; }
int CoinRewardDuelWin() { return Data().CoinRewardDuelWin; }
int CoinRewardNewSponkler() { return Data().CoinRewardNewSponkler; }
int CoinRewardAllStars() { return Data().CoinRewardAllStars; }
int CoinRewardFlawless() { return Data().CoinRewardFlawless; }

int GetAccumulatedSponkerPrice(int bought) {
    // The base cost plus one item cost per character bought: 100 + 3 * 50 = 250. Widening before
    // the multiplication matters, as 50000 * 50000 would already overflow a 32-bit int before
    // `Saturate` saw it.
    return Saturate(Data().CharacterBaseCost + int64_t{bought} * Data().CharacterItemCost);
}

int DailyIdleBonusPerSponklerMin() { return Data().DailyIdleBonusPerSponklerMin; }
int DailyIdleBonusPerSponklerMax() { return Data().DailyIdleBonusPerSponklerMax; }

int GetIdleBonusBigRewardAmount(IdleBonusRewardType type) {
    switch (type) {
        case IdleBonusRewardType::CoinsSmall: return Data().IdleBonusBigRewardOne;
        case IdleBonusRewardType::CoinsMedium: return Data().IdleBonusBigRewardTwo;
        case IdleBonusRewardType::CoinsLarge: return Data().IdleBonusBigRewardThree;
        // Types other than the three coin sizes have no amount here.
        default: return 0;
    }
}

float GetTimerCountDownTimeForLevel(int identifier) { return NearestEntry(Data().TimerCountDownTime, identifier); }
int GetTotalPercentageForRank(int identifier) { return NearestEntry(Data().RankTotalPercentages, identifier); }

// This and the other getters that return references point into the shared record: a later answer
// can change the value under the caller, and a reset ends its life. Copy what has to outlast
// either.
const std::string& Environment() { return Data().Environment; }
const std::string& Country() { return Data().Country; }
bool IsLanguageAvailable(std::string_view languageCode) {
    // Compared exactly, case included: with "sv" in the list, "SV" is not available.
    return std::ranges::count(Data().Languages, languageCode) > 0;
}
float DatabaseMaxTimeoutSeconds() { return Data().DatabaseMaxTimeoutSeconds; }

MatchmakingOfflineConfig GetMatchmakingOfflineConfig() {
    return {Data().MatchmakingOfflineDelayTimeSeconds[0], Data().MatchmakingOfflineDelayTimeSeconds[1]};
}

const std::string& ShopOfferCampaign() { return Data().ShopOfferCampaign; }
int ShopOnboardingTimeInMinutes() { return Data().ShopOnboardingTimeInMinutes; }
int ShopOfferTimeInMinutes() { return Data().ShopOfferTimeInMinutes; }
const std::vector<std::string>& ShopGroupFilter() { return Data().ShopGroupFilter; }
AdsConfig GetAdsConfig() { return Data().Ads; }

}  // namespace Brennik::Tolvik::DynamicContent
