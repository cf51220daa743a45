/*
 * Runs a daily claim with a seven-day streak: the days before the seventh pay coins for the owned
 * characters, and the seventh pays a weekly reward and resets the progress. Refresh first settles
 * whether a day was missed or a new claim is open, and then draws the result. ClaimRewardSequence
 * books the reward before its popup plays, so the view's routines merely show what has been paid.
 * These steps share the streak, the claim flag and the last claim date, which sit in the player's
 * idle record.
 */
#include "menus/characters/idle_bonus.h"

#include "engine/core/random.h"
#include "menus/characters/purchase.h"
#include "menus/navigation/ui_facade.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "progression/player_progress.h"
#include "progression/reward_service.h"
#include "progression/shop/shop_service.h"

namespace Brennik::Tolvik {

namespace {

constexpr int DaysPerWeek = 7;

// Takes an index from 0. The table covers the first 20 weeks, 0 to 19; after that each index
// divisible by 5 gives a character, so 20 does, 21 to 24 give medium coins and 25 gives a
// character again. A negative index falls back to medium coins instead of reading before the
// table.
IdleBonusRewardType WeeklyRewardType(int index) {
    using enum IdleBonusRewardType;
    constexpr IdleBonusRewardType FirstWeeks[] = {
        Sponkler,    CoinsMedium, CoinsLarge,  Sponkler,    CoinsSmall,  CoinsLarge,  CoinsMedium,
        CoinsLarge,  CoinsSmall,  CoinsMedium, CoinsLarge,  CoinsMedium, CoinsMedium, CoinsSmall,
        CoinsMedium, CoinsLarge,  CoinsLarge,  CoinsMedium, CoinsSmall,  CoinsMedium,
    };
    constexpr int WeeksPerLaterSponkler = 5;
    if (index < 0) return CoinsMedium;
    if (index < std::ssize(FirstWeeks)) return FirstWeeks[index];
    return index % WeeksPerLaterSponkler == 0 ? Sponkler : CoinsMedium;
}

}  // namespace

void MenuSectionIdleBonusPresenterView::UpdateData(int currentStreak, bool isDayClaimed, int numberOfSponklersOwned) {
    using namespace GameLocalization;
    UpdateCalendar(currentStreak, isDayClaimed);
    claimButton->SetInteractable(!isDayClaimed);
    claimReward->SetText(GetTranslation(isDayClaimed ? "Menu/IdleBonus/Claimed" : "Menu/IdleBonus/Claim"));
    // A day still open counts as the one after the streak: a streak of 3 shows day 4 before the
    // claim, and a streak of 4 shows day 4 after it.
    const int day = SaturatingAdd(currentStreak, isDayClaimed ? 0 : 1);
    fieldSponklersAndDay->SetText(GetIdleStreakText(numberOfSponklersOwned, day));
}

void MenuSectionIdleBonusPresenterView::UpdateCalendar(int currentlyClaimed, bool isDayClaimed) {
    using enum CalendarDayState;
    for (int day = 0; day < std::ssize(calendarDayWidgets); ++day) {
        // With a streak of 2 and today open, days 0 and 1 are claimed, day 2 can be claimed and
        // the rest are locked. Once today is claimed, the day after the streak is locked too.
        const bool isToday = day == currentlyClaimed && !isDayClaimed;
        calendarDayWidgets[day]->SetState(day < currentlyClaimed ? Claimed : isToday ? Unclaimed : Locked);
    }
}

Routine MenuSectionIdleBonusPresenterView::DailyCoinsRewardSequence(int amount) {
    co_await RewardLocator::Service()->ShowIdleBonusCoinsSequence(amount, coinsDaily);
}

// The item comes by value because CollectWeeklyReward returns this routine unfinished, and its own
// item is gone before the popup ends.
Routine MenuSectionIdleBonusPresenterView::UnlockItemSequence(IdleBonusWeeklyRewardItem item, ColorMode colorMode) {
    const Ref<Sprite> sprite = GetRewardSprite(item, colorMode);
    if (item.rewardType == IdleBonusRewardType::Sponkler) {
        GameAudio::ButtonBuySponkler();
        co_await ShowNewSponklerSequence(sprite);
    } else {
        co_await RewardLocator::Service()->ShowIdleBonusCoinsSequence(item.amount, sprite);
    }
}

Ref<Sprite> MenuSectionIdleBonusPresenterView::GetRewardSprite(const IdleBonusWeeklyRewardItem& item,
                                                               ColorMode colorMode) const {
    switch (item.rewardType) {
        case IdleBonusRewardType::Sponkler: return GetCharacterSprite(*sponklerSpriteLibrary, item.sponkler, colorMode);
        case IdleBonusRewardType::CoinsSmall: return coinsSmall;
        case IdleBonusRewardType::CoinsMedium: return coinsMedium;
        case IdleBonusRewardType::CoinsLarge: return coinsLarge;
    }
    return nullptr;
}

MenuSectionIdleBonusPresenter::MenuSectionIdleBonusPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::SponklerIdleBonus, typeid(MenuSectionIdleBonusPresenter)),
      progress(progress),
      characterProgressHandler(progress->Collectables(), progress->Profile()) {}

void MenuSectionIdleBonusPresenter::Refresh() {
    const auto idle = progress->Idle();
    IdleRefreshMode refreshMode;
    refreshMode.Refresh(idle->GetLatestClaimDate());
    // A missed day is tested first, so it resets the progress rather than merely opening the next
    // claim.
    if (refreshMode.IsClaimMissed()) {
        idle->ResetProgress(true);
    } else if (refreshMode.IsClaimAvailable()) {
        idle->SetIsDayClaimed(false);
    }
    characterProgressHandler.RefreshUnlocked();
    const int owned = int(characterProgressHandler.Unlocked().size());
    if (view) view->UpdateData(idle->CurrentStreak(), idle->IsDayClaimed(), owned);
}

void MenuSectionIdleBonusPresenter::OnPresenterBroadcast(MenuSectionActions key) {
    if (key == MenuSectionActions::Claim) Sequence(ClaimRewardSequence());
    if (key == MenuSectionActions::Bell) TimeTravel();
}

Routine MenuSectionIdleBonusPresenter::ClaimRewardSequence() {
    co_await ShopLocator::Service()->PromptOfferSequence(OfferEntrance::CollectIdleBonus);
    const auto idle = progress->Idle();
    // The flag is read after the offer has closed. On a day already claimed the routine ends here,
    // before anything is paid or the tabs are put away.
    if (idle->IsDayClaimed()) co_return;

    idle->Claim();
    UIFacade::SetMode(UIMode::Single);
    // The streak is read after Claim. Both collectors are ordinary functions that return the
    // view's routine, so the reward is booked during this call and the popup is awaited later.
    Routine popup = idle->CurrentStreak() < DaysPerWeek ? CollectDailyCoins() : CollectWeeklyReward();
    Refresh();  // disables the button, whose second press would end this routine with the tabs still away
    co_await std::move(popup);
    UIFacade::SetMode(UIMode::Full);
    Refresh();
}

Routine MenuSectionIdleBonusPresenter::CollectDailyCoins() {
    const int amount = CalculateClaimRewardCoinAmount();
    progress->Idle()->SetLatestClaimedAmount(amount);
    progress->Consumable()->Collect(ConsumableTypes::Coins, amount);
    return view->DailyCoinsRewardSequence(amount);
}

Routine MenuSectionIdleBonusPresenter::CollectWeeklyReward() {
    progress->Idle()->ResetProgress(false);
    // The one item serves both payment and popup; a second call could draw another character.
    const IdleBonusWeeklyRewardItem item = GetWeeklyReward(progress->Idle()->NumberOfWeeklyRewardsClaimed());
    if (item.rewardType == IdleBonusRewardType::Sponkler) {
        characterProgressHandler.Unlock(item.sponkler);
        UIFacade::Navigate(Section::SponklerProfile);
    } else {
        progress->Consumable()->Collect(ConsumableTypes::Coins, item.amount);
    }
    return view->UnlockItemSequence(item, characterProgressHandler.AppliedColorMode());
}

int MenuSectionIdleBonusPresenter::CalculateClaimRewardCoinAmount() const {
    const int least = DynamicContent::DailyIdleBonusPerSponklerMin();
    const int most = DynamicContent::DailyIdleBonusPerSponklerMax();
    int sum = 0;
    for (size_t i = 0; i < characterProgressHandler.Unlocked().size(); ++i) {
        // One roll for each unlocked character, and a sum of 0 when there are none. With bounds of
        // 10 and 20, three characters bring between 30 and 60. The upper bound is raised by one,
        // saturating so that the largest int does not overflow.
        sum = SaturatingAdd(sum, Random::Range(least, SaturatingAdd(most, 1)));
    }
    return sum;
}

IdleBonusWeeklyRewardItem MenuSectionIdleBonusPresenter::GetWeeklyReward(int numberOfWeeklyRewardsClaimed) const {
    // Claims are numbered from 1 and the schedule from 0, so the 21st claim reads index 20, a
    // character. If none is left to unlock, medium coins take its place.
    IdleBonusRewardType type = WeeklyRewardType(numberOfWeeklyRewardsClaimed - 1);
    if (type == IdleBonusRewardType::Sponkler) {
        if (!characterProgressHandler.Unlockable().empty())
            return {type, 1, characterProgressHandler.GetRandomUnlockable()};
        type = IdleBonusRewardType::CoinsMedium;
    }
    return {type, DynamicContent::GetIdleBonusBigRewardAmount(type)};
}

void MenuSectionIdleBonusPresenter::TimeTravel() {
    const auto idle = progress->Idle();
    idle->SetLatestClaimDate(idle->GetLatestClaimDate() - WallClock::TicksPerDay);
    Refresh();
}

REGISTER(MenuSectionIdleBonusPresenterView)

}  // namespace Brennik::Tolvik
