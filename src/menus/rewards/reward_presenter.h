/*
 * Serves rewards as awaitable sequences on one attached view. Overlapping sequences would share
 * that view and its visibility, so callers that need an order hand their routines to
 * `ProcessQueue` or `ProcessItems`. The private helpers hold the steps that several rewards have
 * in common.
 */
#pragma once

#include "framework/presentation/presenter.h"
#include "progression/reward_service.h"
#include "ui/buttons/action_keys.h"

namespace Brennik::Tolvik {

class RewardPresenterView;

/// Gives each kind of reward its popup, its words, its sound and its effect. It doesn't make callers take turns.
class RewardPresenter final : public AbstractPresenter<RewardPresenterView, MenuSectionActions>, public IRewardService {
public:
    RewardPresenter();

    Routine ShowSuperSkillCompletedSequence() override;
    Routine ShowSuperSkillFlawlessSequence(int amount) override;
    Routine ShowAllStarsCollectedSequence(int amount) override;
    Routine ShowTournamentWinBonusSequence(int amount, bool firstTimeWithSponkler) override;
    Routine ShowIdleBonusCoinsSequence(int amount, Ref<Sprite> sprite) override;
    Routine ShowRankUpSequence(Rank rank) override;
    Routine ShowLevelUpSequence(int level) override;
    Routine ShowTournamentWinSequence(Ref<Sprite> sprite) override;
    Routine ShowTextRewardSequence(std::string title, std::string subtitle) override;
    Routine ShowImageRewardSequence(Ref<Sprite> sprite) override;
    Routine ShowUnlockableRewardSequence(Ref<SponklerUnlockAsset> asset) override;
    // Takes the routines off the caller's own queue as it goes, so the queue is empty at the end.
    Routine ProcessQueue(std::shared_ptr<Queue> queue) override;
    Routine ProcessItems(std::vector<Routine> items) override;
    // Hands the service's call on to the presenter base; the sequences show and hide the view
    // through it too.
    void Visibility(bool isVisible) override { PresenterBase::Visibility(isVisible); }

private:
    Routine ShowBonusRewardSequence(const char* bodyTerm, int amount);
    Routine ShowCoins(const char* bodyTerm, int amount, Ref<Sprite> sprite);
    Routine ShowRank(Rank rank);
    Routine Celebrate(Routine popup);
};

}  // namespace Brennik::Tolvik
