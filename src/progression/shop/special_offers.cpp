/*
 * Picks at most one special offer for a moment in the game by testing a list of rules against the
 * player's progress. A rule holds small conditions, each pairing a readable description with a
 * test, so the same objects serve both the choice and the log. GetValidOffer writes the moment
 * into the shared resource, reorders the rules by use and, on success, updates the counts and
 * times that the next question reads.
 */
#include "progression/shop/special_offers.h"

#include <algorithm>

#include "common/dynamic_content.h"
#include "engine/core/log.h"
#include "framework/values/stable_sort.h"
#include "platform/services/notifications.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

namespace {

using Resource = const SpecialOfferResource&;

// The fraction is kept, so with a limit of 5 a wait of 5.5 minutes already counts as more.
double MinutesSince(int64_t ticks) {
    return double(WallClock::Now() - SavedTime::Clamp(ticks)) / WallClock::TicksPerMinute;
}

SpecialOfferCondition HasEntrance(OfferEntrance entrance) {
    return {fmt::format("HasEntrance: {}", entrance), [=](Resource player) { return player.Entrance == entrance; }};
}

SpecialOfferCondition MinutesSinceInstallMoreThan(int amount) {
    return {fmt::format("MinutesSinceInstallMoreThan: {}", amount),
            [=](Resource player) { return player.MinutesSinceInstall() > amount; }};
}

// Passes when the presence of a campaign equals `state`: with false, an empty campaign gives true
// != false and passes, while a filled one gives false != false and fails.
SpecialOfferCondition CampaignState(bool state) {
    return {fmt::format("CampaignState: {}", state),
            [=](Resource) { return DynamicContent::ShopOfferCampaign().empty() != state; }};
}

SpecialOfferCondition HasPendingIdleBonus() {
    return {"HasPendingIdleBonus", &SpecialOfferResource::HasPendingIdleBonus};
}

SpecialOfferCondition CollectedIdleBonusesLessThan(int amount) {
    return {fmt::format("CollectedIdleBonusesLessThan: {}", amount),
            [=](Resource player) { return player.CollectedIdleBonuses() < amount; }};
}

SpecialOfferCondition CoinsMoreThan(int amount) {
    return {fmt::format("CoinsMoreThan: {}", amount), [=](Resource player) { return player.Coins() > amount; }};
}

SpecialOfferCondition SponklerslessThan(int amount) {
    return {fmt::format("SponklerslessThan: {}", amount), [=](Resource player) { return player.Sponklers() < amount; }};
}

SpecialOfferCondition MinutesSinceLastOfferMoreThan(int minutes) {
    return {fmt::format("MinutesSinceLastOfferMoreThan: {}", minutes),
            [=](Resource player) { return player.MinutesSinceOffer() > minutes; }};
}

// The limits are strict: CoinsMoreThan(999) needs at least 1000 coins, and SponklerslessThan(4) at
// most 3 Sponklers. The minutes are fixed here, but CampaignState asks DynamicContent again at
// every test.
std::vector<SpecialOfferRule> MakeRules() {
    const SpecialOfferCondition isOnboarded =
        MinutesSinceInstallMoreThan(DynamicContent::ShopOnboardingTimeInMinutes());
    return {
        {"OfferAppStartIdleBonus",
         OfferType::IdleBonus,
         {HasEntrance(OfferEntrance::AppStart), isOnboarded, CampaignState(false), HasPendingIdleBonus(),
          CollectedIdleBonusesLessThan(4)}},
        {"OfferMenuButtonsSponkler",
         OfferType::Sponkler,
         {HasEntrance(OfferEntrance::Menu), isOnboarded, CampaignState(false), CoinsMoreThan(999), SponklerslessThan(4),
          MinutesSinceLastOfferMoreThan(DynamicContent::ShopOfferTimeInMinutes())}},
    };
}

}  // namespace

SpecialOfferCondition SpecialOfferConditions::MayAskForNotificationPermission() {
    return {"MayAskForNotificationPermission",
            [](Resource) { return NotificationLocator::Service()->MayAskForPermission(); }};
}

SpecialOfferCondition SpecialOfferConditions::NotificationPermissionGranted(bool state) {
    return {fmt::format("NotificationPermissionGranted: {}", state),
            [=](Resource) { return NotificationLocator::Service()->IsGrantedPermission() == state; }};
}

double SpecialOfferResource::MinutesSinceInstall() const { return MinutesSince(progress->Shop()->InstallDate()); }
double SpecialOfferResource::MinutesSinceOffer() const { return MinutesSince(lastOfferTime); }
bool SpecialOfferResource::HasPendingIdleBonus() const { return progress->Idle()->IsBonusPending(); }
int SpecialOfferResource::CollectedIdleBonuses() const { return progress->Idle()->NumberOfDailyRewardsClaimed(); }
int SpecialOfferResource::Sponklers() const { return int(progress->Collectables()->UnlockedSponklers().size()); }
int SpecialOfferResource::Coins() const { return progress->Consumable()->GetValue(ConsumableTypes::Coins); }

int SpecialOfferResource::SessionDuels() const { return progress->Gameplay()->DuelsPlayedSession(); }

int SpecialOfferResource::LifetimeDuels() const { return progress->Gameplay()->DuelsPlayed(); }

double SpecialOfferResource::MinutesSinceSpecificOffer(const std::string& id) const {
    return MinutesSince(progress->Shop()->GetOfferTime(id));
}

void SpecialOfferRule::Consume() {
    ++Occurances;
    if (Effect) Effect();
}

// Stops at the first failure, so a rule that begins with HasEntrance reads no progress when the
// moment is wrong. A rule without conditions would pass.
bool SpecialOfferRule::Passes(const SpecialOfferResource& resource) const {
    return std::ranges::all_of(Conditions, [&](const auto& condition) { return condition.Passes(resource); });
}

// Starting the offer clock at the present makes the menu offer wait its full minutes from
// construction, as if one had just been made.
SpecialOffers::SpecialOffers(Ref<IPlayerProgress> progress)
    : resource{.progress = progress, .lastOfferTime = WallClock::Now()}, rules(MakeRules()) {}

const SpecialOfferRule* SpecialOffers::GetValidOffer(OfferEntrance entrance) {
    resource.Entrance = entrance;
    // The less used rule is tested first: with counts 1 and 0 the second moves ahead, while equal
    // counts keep their present order. This moves the elements, so a pointer from an earlier call
    // may now show another rule.
    StableSort(rules, &SpecialOfferRule::Occurances);
    const auto rule = std::ranges::find_if(rules, [&](const auto& candidate) { return candidate.Passes(resource); });
    if (rule == rules.end()) return nullptr;

    rule->Consume();
    // The time is shared by all rules, so an idle bonus offer at the start also restarts the menu
    // offer's wait.
    resource.lastOfferTime = WallClock::Now();
    resource.progress->Shop()->ConsumeOffer(SpecialOfferRule::ProductIdentifier);
    return &*rule;
}

// HasEntrance is judged by the last moment asked about; before the first question that is Any,
// which no rule names.
void SpecialOffers::LogRuleStates() const {
    std::string text;
    for (const SpecialOfferRule& rule : rules) {
        text += rule.name + '\n';
        for (const SpecialOfferCondition& condition : rule.Conditions) {
            text += fmt::format("\t{} [{}]\n", condition.description, condition.Passes(resource) ? 'x' : ' ');
        }
        text += '\n';
    }
    Log::Info("{}", text);
}

}  // namespace Brennik::Tolvik
