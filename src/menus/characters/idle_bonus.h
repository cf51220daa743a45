#pragma once

#include <vector>

#include "engine/canvas/button.h"
#include "menus/characters/calendar_day.h"
#include "menus/navigation/section_presenter.h"
#include "progression/records/idle_progress.h"
#include "progression/roster.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// The week's calendar and the button that claims today's bonus.
class MenuSectionIdleBonusPresenterView final : public AbstractPresenterView {
public:
    void UpdateData(int currentStreak, bool isDayClaimed, int numberOfSponklersOwned);
    Routine DailyCoinsRewardSequence(int amount);
    Routine UnlockItemSequence(IdleBonusWeeklyRewardItem item, ColorMode colorMode);

private:
    void UpdateCalendar(int currentlyClaimed, bool isDayClaimed);
    Ref<Sprite> GetRewardSprite(const IdleBonusWeeklyRewardItem& item, ColorMode colorMode) const;

    Ref<Label> fieldSponklersAndDay;
    Ref<Label> claimReward;
    Ref<Button> claimButton;
    Ref<SpriteResourceLibraryAsset> sponklerSpriteLibrary;
    Ref<Sprite> coinsSmall, coinsMedium, coinsLarge, coinsDaily;
    std::vector<Ref<UIIdleBonusCalendarDayWidget>> calendarDayWidgets;

    REFLECT(MenuSectionIdleBonusPresenterView, AbstractPresenterView, fieldSponklersAndDay, claimReward, claimButton,
            sponklerSpriteLibrary, coinsSmall, coinsMedium, coinsLarge, coinsDaily, calendarDayWidgets)
};

/// Pays coins for each owned character once a day, and something larger on the seventh day in a row.
class MenuSectionIdleBonusPresenter final : public MenuSectionPresenter<MenuSectionIdleBonusPresenterView> {
public:
    explicit MenuSectionIdleBonusPresenter(Ref<IPlayerProgress> progress);

    bool IsCloseEnabled() const override { return false; }
    void Refresh() override;

    /// The first week's is number 1.
    IdleBonusWeeklyRewardItem GetWeeklyReward(int numberOfWeeklyRewardsClaimed) const;
    /// A developer's shortcut: moves the last claim back by a day.
    void TimeTravel();

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    Routine ClaimRewardSequence();
    /// These two pay at once, and give the popup that tells of it.
    Routine CollectDailyCoins();
    Routine CollectWeeklyReward();
    int CalculateClaimRewardCoinAmount() const;

    Ref<IPlayerProgress> progress;
    SponklerCharacterProgressHandler characterProgressHandler;
};

}  // namespace Brennik::Tolvik
