/*
 * Checks which offer the shop hands out at each entrance as the clock, the coins and the unlocked
 * characters change. The tests alter one shared progress object, which the offers read through a
 * pointer, and then ask again. An ask isn't free of effects: it records the time of the offer,
 * which holds back later ones.
 */
#include "progression/shop/special_offers.h"
#include "platform/services/notifications.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

class SpecialOffersTest : public WorldTest {
protected:
    // Called for its effect before a test moves the clock, as the first day is counted from here.
    SpecialOffersTest() { progress.Shop()->InstallDate(); }

    static void PassMinutes(int minutes) { WallClock::Set(WallClock::Now() + minutes * WallClock::TicksPerMinute); }
    OfferType Ask(OfferEntrance entrance) {
        const SpecialOfferRule* rule = offers.GetValidOffer(entrance);
        return rule ? rule->Type : OfferType::None;
    }

    // Declared before the offers, which take its address.
    PlayerProgressStorage progress;
    SpecialOffers offers{&progress};
};

TEST_F(SpecialOffersTest, TheIdleBonusIsOfferedFromTheSecondDayUntilFourAreClaimed) {
    // Exactly one day is still too early; the minute after it is enough.
    PassMinutes(1440);
    EXPECT_EQ(Ask(OfferEntrance::AppStart), OfferType::None);
    PassMinutes(1);
    EXPECT_EQ(Ask(OfferEntrance::OutOfCoins), OfferType::None);
    for (int day = 0; day < 4; ++day) {
        EXPECT_EQ(Ask(OfferEntrance::AppStart), OfferType::IdleBonus) << day;
        EXPECT_EQ(progress.Shop()->GetOfferTime("+"), WallClock::Now());
        progress.Idle()->Claim();
        EXPECT_EQ(Ask(OfferEntrance::AppStart), OfferType::None) << day;
        // After a claim exactly 1440 minutes do suffice, so the None below the loop comes from the
        // four claims and not from the wait.
        PassMinutes(1440);
    }
    EXPECT_EQ(Ask(OfferEntrance::AppStart), OfferType::None);
}

TEST_F(SpecialOffersTest, CharactersAreOfferedNowAndThenToARichPlayerWithFew) {
    PassMinutes(1441);
    progress.Consumable()->Set(ConsumableTypes::Coins, 999);
    EXPECT_EQ(Ask(OfferEntrance::Menu), OfferType::None);
    progress.Consumable()->Set(ConsumableTypes::Coins, 1000);
    for (const Sponkler next : {Sponkler::Chicken, Sponkler::Dragon, Sponkler::Witch}) {
        EXPECT_EQ(Ask(OfferEntrance::Menu), OfferType::Sponkler);
        PassMinutes(10);
        // Ten minutes after an offer is too soon and eleven is enough, and this refused ask
        // doesn't restart the wait.
        EXPECT_EQ(Ask(OfferEntrance::Menu), OfferType::None);
        PassMinutes(1);
        progress.Collectables()->UnlockSponkler(next);
    }
    // Eleven minutes have passed and the coins suffice, so only the count of characters, now 4,
    // refuses.
    EXPECT_EQ(Ask(OfferEntrance::Menu), OfferType::None);
    offers.LogRuleStates();
    EXPECT_TRUE(HasLogged("\tCoinsMoreThan: 999 [x]\n\tSponklerslessThan: 4 [ ]\n"));
}

/// A player who hasn't been asked yet.
class Undecided final : public INotificationService {
public:
    bool MayAskForPermission() const override { return true; }
    bool IsGrantedPermission() const override { return false; }
    // Ends without calling back, so the player stays undecided.
    Routine RequestPermission(std::function<void(NotificationPermission)>) override { co_return; }
};

TEST_F(SpecialOffersTest, TheNotificationConditionsReadTheRunsServiceWhichHasGrantedThemFromTheStart) {
    const auto passes = [&](const SpecialOfferCondition& condition) {
        return condition.Passes(SpecialOfferResource{.progress = &progress});
    };
    using namespace SpecialOfferConditions;
    NotificationLocator::Clear();
    EXPECT_FALSE(passes(MayAskForNotificationPermission()));
    EXPECT_TRUE(passes(NotificationPermissionGranted(true)));
    EXPECT_FALSE(passes(NotificationPermissionGranted(false)));

    std::vector<NotificationPermission> answers;
    Start(NotificationLocator::Service()->RequestPermission([&](auto answer) { answers.push_back(answer); }));
    EXPECT_TRUE(answers.empty());
    RunFrames(3);
    EXPECT_EQ(answers, std::vector{NotificationPermission::Granted});
    EXPECT_TRUE(passes(NotificationPermissionGranted(true)));

    NotificationLocator::SetService(std::make_shared<Undecided>());
    EXPECT_TRUE(passes(MayAskForNotificationPermission()));
    EXPECT_TRUE(passes(NotificationPermissionGranted(false)));
    NotificationLocator::Clear();
}

}  // namespace

}  // namespace Brennik::Tolvik
