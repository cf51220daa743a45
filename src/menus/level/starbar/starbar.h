#pragma once

#include "menus/level/starbar/starbar_view.h"
#include "menus/navigation/section_presenter.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

/// Whenever it opens, collects the stars won since the last time, with the rewards on their way. It also watches the
/// level's deadline.
class MenuSectionStarbarPresenter final : public MenuSectionPresenter<MenuSectionStarbarPresenterView> {
public:
    MenuSectionStarbarPresenter();

    void SetResources(Ref<SponklerLevelAsset> currentLevel, Ref<IPlayerProgress> playerProgress,
                      std::vector<Ref<SponklerLevelAsset>> allLevels);

    bool IsLocked() const override { return isLocked; }
    bool IsCloseEnabled() const override { return false; }
    void ValidateState() override;
    void Refresh() override;
    Routine OpenSequence() override;

    Event<> OnTimeUp;
    /// The player has been shown this, and is to get it.
    Event<Ref<SponklerUnlockAsset>> OnUnlock;
    /// The cards have changed.
    Event<> OnRebuild;

private:
    LevelProgressData& Record() const { return *progress->CurrentLevel(); }
    Routine ScrollToWherePlayerStands();
    /// The dots from the last one seen up to this star.
    Routine UnlockSequence(int high);
    Routine UnlockItemSequence(SponklerUnlockAssetData entry);
    void DisplayHints();
    void WatchDeadline();
    Routine TimeUpCheckSequence();
    void OnUnlockableClicked(int starPosition);

    Ref<SponklerLevelAsset> level;
    Ref<IPlayerProgress> progress;
    std::vector<Ref<SponklerLevelAsset>> levels;
    bool haveSeenFirstScrollSequence = false;
    bool isLocked = false;
};

}  // namespace Brennik::Tolvik
