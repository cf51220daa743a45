/*
 * Plays rewards as coroutines that show the view, await its popup and hide the view again. The
 * coin rewards meet in `ShowCoins`, and the level, rank and super skill texts go through
 * `Celebrate`; both add a looping effect and clear it once the popup has ended. Without a view the
 * popup is skipped, while sounds and effects still run. `ProcessQueue` and `ProcessItems` await
 * the routines they are given one after another.
 */
#include "menus/rewards/reward_presenter.h"

#include "menus/rewards/reward_view.h"
#include "online/matchmaking/matchmaking_service.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

using GameLocalization::GetTranslation;

RewardPresenter::RewardPresenter() { QuickAttachView(); }

Routine RewardPresenter::ShowTextRewardSequence(std::string title, std::string subtitle) {
    Visibility(true);
    if (view) co_await view->ShowTextRewardSequence(title, subtitle);
    Visibility(false);
}

Routine RewardPresenter::ShowImageRewardSequence(Ref<Sprite> sprite) {
    Visibility(true);
    if (view) co_await view->ShowImageRewardSequence(sprite);
    Visibility(false);
}

Routine RewardPresenter::ShowUnlockableRewardSequence(Ref<SponklerUnlockAsset> asset) {
    Visibility(true);
    if (view) co_await view->ShowUnlockableRewardSequence(asset);
    Visibility(false);
}

Routine RewardPresenter::ShowSuperSkillFlawlessSequence(int amount) {
    return ShowBonusRewardSequence("Menu/Reward/Skillshot/SuperSkillshot/Body", amount);
}

Routine RewardPresenter::ShowAllStarsCollectedSequence(int amount) {
    return ShowBonusRewardSequence("Menu/Reward/Bonus/AllStars", amount);
}

Routine RewardPresenter::ShowTournamentWinBonusSequence(int amount, bool firstTimeWithSponkler) {
    return ShowBonusRewardSequence(firstTimeWithSponkler ? "Menu/Reward/Bonus/Sponker" : "Menu/Reward/Bonus/Tournament",
                                   amount);
}

Routine RewardPresenter::ShowIdleBonusCoinsSequence(int amount, Ref<Sprite> sprite) {
    return ShowCoins("Menu/IdleBonus/Received", amount, sprite);
}

// Adds a sound that the idle bonus goes without, then asks for coins with no sprite, which makes
// the widget use its default picture.
Routine RewardPresenter::ShowBonusRewardSequence(const char* bodyTerm, int amount) {
    GameAudio::ScreenWinTournamentBonus();
    co_await ShowCoins(bodyTerm, amount, nullptr);
}

// `bodyTerm` is a bare pointer read inside the coroutine, so the text must outlive it; the callers
// pass string literals.
Routine RewardPresenter::ShowCoins(const char* bodyTerm, int amount, Ref<Sprite> sprite) {
    Visibility(true);
    UIParticleEvents::TriggerLoopingEffectAtPosition(UIParticleEffect::StarbarCoinsUnlock, RewardLeftPoint());
    if (view) co_await view->ShowBonusRewardSequence(GetTranslation(bodyTerm), amount, sprite);
    Visibility(false);
    UIParticleEvents::ClearAllEffects();
}

Routine RewardPresenter::ShowSuperSkillCompletedSequence() {
    GameAudio::ScreenWinTournamentText();
    co_await Celebrate(ShowTextRewardSequence(GetTranslation("Menu/Reward/Skillshot/SuperSkillshot/Title"),
                                              GetTranslation("Menu/Reward/Skillshot/SuperSkillshot/Body")));
}

Routine RewardPresenter::ShowRankUpSequence(Rank rank) {
    GameAudio::ScreenRankUp();
    co_await Celebrate(ShowRank(rank));
}

Routine RewardPresenter::ShowRank(Rank rank) {
    Visibility(true);
    if (view) co_await view->ShowRankRewardSequence(int(rank), GetTranslation("Menu/Reward/Rank/Up/Body"));
    Visibility(false);
}

Routine RewardPresenter::ShowLevelUpSequence(int level) {
    GameAudio::ScreenLevelUp();
    const std::string body = GetTranslation("Menu/Reward/Level/Body", {std::to_string(level)});
    co_await Celebrate(ShowTextRewardSequence(GetTranslation("Menu/Reward/Level/Title"), body));
}

// The popup comes in as a routine so that the effect can be started before it is awaited. The
// clearing call names no effect, so it isn't limited to the loop started here.
Routine RewardPresenter::Celebrate(Routine popup) {
    UIParticleEvents::TriggerLoopingEffectAtPosition(UIParticleEffect::SuperSkillshotWin, RewardCenterPoint());
    co_await popup;
    UIParticleEvents::ClearAllEffects();
}

Routine RewardPresenter::ShowTournamentWinSequence(Ref<Sprite> sprite) {
    GameAudio::ScreenWinTournamentText();
    UIParticleEvents::TriggerEffect(UIParticleEffect::TournamentWinner);
    const Ref<MatchmakingService> matchmaking = MatchmakingLocator::Service();
    // Without a matchmaking service the text falls back to `Rank0`.
    const Rank rank = matchmaking ? matchmaking->GetRankProgress().rank : Rank::Rank0;
    const std::string body = GetTranslation("Menu/Reward/Tournament/Body", {GameLocalization::GetRank(int(rank))});
    co_await ShowTextRewardSequence(GetTranslation("Menu/Reward/Tournament/Title"), body);
    // The crown is a second popup, after the first has been dismissed, and is left out when there
    // is no sprite for it.
    if (!sprite) co_return;

    GameAudio::ScreenWinTournamentCrown();
    UIParticleEvents::TriggerEffect(UIParticleEffect::TournamentWinnerCrown);
    co_await ShowImageRewardSequence(sprite);
}

Routine RewardPresenter::ProcessQueue(std::shared_ptr<Queue> queue) {
    while (queue && !queue->empty()) {
        // Moved out and popped before the wait, so that the queue can grow meanwhile; the loop
        // then picks up the additions. The shared pointer keeps the queue alive across the waits,
        // and a null one ends the loop at once.
        const Routine next = std::move(queue->front());
        queue->pop();
        co_await next;
    }
}

Routine RewardPresenter::ProcessItems(std::vector<Routine> items) {
    // The vector is taken by value, so the coroutine owns it and the reference stays valid while
    // it is suspended.
    for (const Routine& item : items) co_await item;
}

}  // namespace Brennik::Tolvik
