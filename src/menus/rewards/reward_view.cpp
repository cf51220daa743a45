/*
 * Picks the widget for each reward, builds its show routine and passes both to `ShowUntilTapped`,
 * which does the waiting and the hiding for them all.
 */
#include "menus/rewards/reward_view.h"

#include "platform/localization/game_localization.h"
#include "progression/campaign/unlock_assets.h"

namespace Brennik::Tolvik {

Routine RewardPresenterView::ShowTextRewardSequence(std::string title, std::string body) {
    return ShowUntilTapped(textRewardWidget, textRewardWidget->ShowSequence(std::move(title), std::move(body)));
}

Routine RewardPresenterView::ShowRankRewardSequence(int rank, std::string body) {
    // Rank 3 looks up the sprite named "Rank3", so the library's names must follow this pattern.
    const Ref<Sprite> badge = badgeLibrary->Get(fmt::format("Rank{}", rank));
    return ShowUntilTapped(textRewardWidget,
                           textRewardWidget->ShowSequence(GameLocalization::GetRank(rank), std::move(body), badge));
}

Routine RewardPresenterView::ShowImageRewardSequence(Ref<Sprite> sprite) {
    return ShowUntilTapped(imageRewardWidget, imageRewardWidget->ShowSequence(sprite));
}

Routine RewardPresenterView::ShowBonusRewardSequence(std::string body, int amount, Ref<Sprite> sprite) {
    return ShowUntilTapped(bonusRewardWidget,
                           bonusRewardWidget->ShowSequence(CoinBonusTitle(amount), std::move(body), sprite));
}

Routine RewardPresenterView::ShowUnlockableRewardSequence(Ref<SponklerUnlockAsset> unlockable) {
    // A trophy goes to its own widget with only its thumbnail; other types share the unlockable
    // widget.
    if (unlockable->GetUnlockableType() == UnlockableType::Trophy) {
        return AllStarTrophyRewardSequence(unlockable->Thumbnail());
    }
    return ShowUntilTapped(bonusUnlockableWidget, bonusUnlockableWidget->ShowSequence(unlockable));
}

Routine RewardPresenterView::AllStarTrophyRewardSequence(Ref<Sprite> trophy) {
    return ShowUntilTapped(trophyRewardWidget, trophyRewardWidget->ShowSequence(trophy));
}

std::string RewardPresenterView::CoinBonusTitle(int amount) {
    using namespace GameLocalization;
    // The symbol and the amount stand together and a space follows: 50 coins give the coin symbol,
    // "50 " and the translated title.
    return fmt::format("{}{} {}", GetSpriteSymbol(SpriteSymbols::SponklerCoinBig), amount,
                       GetTranslation("Menu/Reward/Bonus/Title"));
}

Routine RewardPresenterView::ShowUntilTapped(Ref<AbstractRewardWidget> widget, Routine show) {
    // The wait for a tap starts only once the show routine has ended, and the hiding is awaited
    // too, so the caller doesn't resume while the popup is still on screen.
    co_await show;
    co_await WaitForTap();
    co_await widget->HideSequence();
}

REGISTER(RewardPresenterView)

}  // namespace Brennik::Tolvik
