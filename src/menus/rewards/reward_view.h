/*
 * Offers the presenter awaitable popup sequences over a set of widgets. A returned routine ends
 * when its popup is hidden again, which tells the presenter when it may hide the view.
 */
#pragma once

#include "menus/rewards/reward_widgets.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The five reward popups. Each sequence shows one until the player taps.
class RewardPresenterView final : public AbstractPresenterView {
public:
    Routine ShowTextRewardSequence(std::string title, std::string body);
    Routine ShowRankRewardSequence(int rank, std::string body);
    Routine ShowImageRewardSequence(Ref<Sprite> sprite);
    Routine ShowBonusRewardSequence(std::string body, int amount, Ref<Sprite> sprite);
    Routine ShowUnlockableRewardSequence(Ref<SponklerUnlockAsset> unlockable);
    Routine AllStarTrophyRewardSequence(Ref<Sprite> trophy);

    static std::string CoinBonusTitle(int amount);

private:
    // `show` has to come from the same widget, since `widget` is the one that gets hidden.
    Routine ShowUntilTapped(Ref<AbstractRewardWidget> widget, Routine show);

    Ref<TextRewardWidget> textRewardWidget;
    Ref<ImageRewardWidget> imageRewardWidget;
    Ref<BonusRewardWidget> bonusRewardWidget;
    Ref<UnlockableRewardWidget> bonusUnlockableWidget;
    Ref<TrophyRewardWidget> trophyRewardWidget;
    // Holds the rank badges under names made from the rank number.
    Ref<SpriteResourceLibraryAsset> badgeLibrary;

    REFLECT(RewardPresenterView, AbstractPresenterView, textRewardWidget, imageRewardWidget, bonusRewardWidget,
            bonusUnlockableWidget, trophyRewardWidget, badgeLibrary)
};

}  // namespace Brennik::Tolvik
