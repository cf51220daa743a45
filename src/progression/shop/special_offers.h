#pragma once

#include <functional>
#include <string>
#include <vector>

#include "progression/shop/shop_service.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// The panel that shows an offer.
ENUMERATION(OfferType, None, IdleBonus = 3, Sponkler)

/// What the conditions of an offer may know about the player, read afresh at every question.
struct SpecialOfferResource {
    Ref<IPlayerProgress> progress;
    OfferEntrance Entrance = OfferEntrance::Any;
    int64_t lastOfferTime = 0;  // local ticks; the start of the run until an offer is made

    double MinutesSinceInstall() const;
    double MinutesSinceOffer() const;
    bool HasPendingIdleBonus() const;
    int CollectedIdleBonuses() const;
    int Sponklers() const;
    int Coins() const;
    int SessionDuels() const;
    int LifetimeDuels() const;
    double MinutesSinceSpecificOffer(const std::string& id) const;
};

/// One test that an offer must pass.
struct SpecialOfferCondition {
    std::string description;
    std::function<bool(const SpecialOfferResource&)> Passes;
};

/// Conditions that no offer uses yet, for those that would ask the player to allow notifications.
namespace SpecialOfferConditions {
/// While the player may still be asked.
SpecialOfferCondition MayAskForNotificationPermission();
/// When whether the player has allowed them is `state`.
SpecialOfferCondition NotificationPermissionGranted(bool state);
}  // namespace SpecialOfferConditions

/// An offer, and when it is made.
struct SpecialOfferRule {
    /// The key of every offer in the save.
    static constexpr const char* ProductIdentifier = "+";

    std::string name;
    OfferType Type = OfferType::None;
    std::vector<SpecialOfferCondition> Conditions;
    std::function<void()> Effect{};  // runs whenever it is chosen
    int Occurances = 0;              // in this run

    bool Passes(const SpecialOfferResource& resource) const;
    void Consume();
};

/// Chooses the prompt, if any, that points the player to a feature at a given moment.
class SpecialOffers {
public:
    /// The tuned minutes are copied now.
    explicit SpecialOffers(Ref<IPlayerProgress> progress);

    /// The least used rule that passes, already counted and stamped in the save; null when none does. It holds until
    /// the next question.
    const SpecialOfferRule* GetValidOffer(OfferEntrance entrance);
    /// Logs every condition with its present result.
    void LogRuleStates() const;

private:
    SpecialOfferResource resource;
    std::vector<SpecialOfferRule> rules;
};

}  // namespace Brennik::Tolvik
