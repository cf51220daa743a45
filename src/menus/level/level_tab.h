#pragma once

#include "menus/level/countdown.h"
#include "menus/level/game_mode_cards.h"
#include "menus/level/starbar/starbar.h"
#include "menus/tabs.h"

namespace Brennik::Tolvik {

/// The first tab: the current level's star bar and cards, its countdown and the level-up. It grants what the star bar
/// unlocks.
class MenuSectionLevel final : public AbstractMenuSectionProgress {
public:
    MenuSectionLevel(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables)
        : AbstractMenuSectionProgress(Section::Level, progress, unlockables) {}

    void Build() override;
    /// Makes the cards anew, for another level or after one was unlocked.
    void ForceBuildSections();

    /// A card's section, and the identifier of its game mode.
    Event<Section, const std::string&> OnPlayGameMode;

private:
    /// None for a mode that has no card.
    std::shared_ptr<IMenuSection> CreateSectionFromGameMode(GameMode mode, GameModeCard card) const;
    void OnUnlockReward(Ref<SponklerUnlockAsset> unlock);
    void Grant(Ref<SponklerUnlockAsset> unlock);
    void OnRebuild();

    std::shared_ptr<MenuSectionStarbarPresenter> sectionStarbar;
    std::shared_ptr<MenuSectionTimerCountdownPresenter> sectionTimerCountdown;
    std::shared_ptr<MenuSectionLevelUpPresenter> sectionLevelUp;
};

}  // namespace Brennik::Tolvik
