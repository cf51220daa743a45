#pragma once

#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "common/rank.h"
#include "engine/canvas/sprite.h"
#include "engine/core/routine.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

class SponklerUnlockAsset;

/// Shows reward popups over whatever is on the screen. Each lasts until the player taps.
class IRewardService {
public:
    using Queue = std::queue<Routine>;

    virtual ~IRewardService() = default;

    virtual Routine ShowSuperSkillCompletedSequence() = 0;
    virtual Routine ShowSuperSkillFlawlessSequence(int amount) = 0;
    virtual Routine ShowAllStarsCollectedSequence(int amount) = 0;
    virtual Routine ShowTournamentWinBonusSequence(int amount, bool firstTimeWithSponkler) = 0;
    /// Without a sprite it shows the usual heap.
    virtual Routine ShowIdleBonusCoinsSequence(int amount, Ref<Sprite> sprite) = 0;
    virtual Routine ShowRankUpSequence(Rank rank) = 0;
    virtual Routine ShowLevelUpSequence(int level) = 0;
    /// The words, and then the crown if there is one.
    virtual Routine ShowTournamentWinSequence(Ref<Sprite> sprite) = 0;
    virtual Routine ShowTextRewardSequence(std::string title, std::string subtitle) = 0;
    virtual Routine ShowImageRewardSequence(Ref<Sprite> sprite) = 0;
    virtual Routine ShowUnlockableRewardSequence(Ref<SponklerUnlockAsset> asset) = 0;

    /// Runs them one after another, also those that are added meanwhile.
    virtual Routine ProcessQueue(std::shared_ptr<Queue> queue) = 0;
    virtual Routine ProcessItems(std::vector<Routine> items) = 0;

    virtual void Visibility(bool isVisible) = 0;
};

/// Shows nothing, and waits for nothing.
class RewardServiceStub : public IRewardService, public Tracked {
public:
    Routine ShowSuperSkillCompletedSequence() override { return {}; }
    Routine ShowSuperSkillFlawlessSequence(int) override { return {}; }
    Routine ShowAllStarsCollectedSequence(int) override { return {}; }
    Routine ShowTournamentWinBonusSequence(int, bool) override { return {}; }
    Routine ShowIdleBonusCoinsSequence(int, Ref<Sprite>) override { return {}; }
    Routine ShowRankUpSequence(Rank) override { return {}; }
    Routine ShowLevelUpSequence(int) override { return {}; }
    Routine ShowTournamentWinSequence(Ref<Sprite>) override { return {}; }
    Routine ShowTextRewardSequence(std::string, std::string) override { return {}; }
    Routine ShowImageRewardSequence(Ref<Sprite>) override { return {}; }
    Routine ShowUnlockableRewardSequence(Ref<SponklerUnlockAsset>) override { return {}; }
    Routine ProcessQueue(std::shared_ptr<Queue>) override { return {}; }
    Routine ProcessItems(std::vector<Routine>) override { return {}; }
    void Visibility(bool) override {}
};

using RewardLocator = Locator<IRewardService, RewardServiceStub>;

}  // namespace Brennik::Tolvik
