/*
 * Plays what happens when the star bar opens: it moves from the stars seen to the stars collected,
 * shows and raises the rewards on the way, then gives hints and watches the deadline. How far it
 * got is kept in the level record's StarsSeen, written after each stretch, so the next opening
 * goes on from there. The view does the animation; without one the stars are still counted and the
 * rewards still raised. SetResources has to come first, since Record() reads through the progress
 * it stores.
 */
#include "menus/level/starbar/starbar.h"

#include "engine/core/unicode.h"
#include "platform/localization/game_localization.h"
#include "ui/dialogue/dialogue_service.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {
constexpr float PauseBeforeUnlocks = 1;
// Seconds between two looks at the clock, so the end of the time may be noticed about this much
// late.
constexpr float TimeUpCheckInterval = 5;
constexpr float TapHintDuration = 2;
}  // namespace

MenuSectionStarbarPresenter::MenuSectionStarbarPresenter()
    : MenuSectionPresenter(Section::Starbar, typeid(MenuSectionStarbarPresenter)) {
    if (view) view->OnUnlockableClicked.Add(this, &MenuSectionStarbarPresenter::OnUnlockableClicked);
}

// Stores the data without touching the view, which shows the new level at the next Refresh.
void MenuSectionStarbarPresenter::SetResources(Ref<SponklerLevelAsset> currentLevel,
                                               Ref<IPlayerProgress> playerProgress,
                                               std::vector<Ref<SponklerLevelAsset>> allLevels) {
    level = currentLevel;
    progress = playerProgress;
    levels = std::move(allLevels);
}

void MenuSectionStarbarPresenter::ValidateState() {
    // IsLocked returns this stored value, so a change in onboarding takes effect when this is
    // called again.
    isLocked = progress->Onboarding()->State() == OnboardingState::Clean;
}

void MenuSectionStarbarPresenter::Refresh() {
    if (!view || !level) return;
    const int trophies = progress->Collectables()->GetValue(CollectableTypes::Trophies);
    view->SetProfileName(progress->Profile()->Name(), progress->Profile()->HasUpdatedName());
    view->SetCharacter(progress->Collectables()->SelectedSponkler(), progress->Profile()->GetColorMode());
    // Passes the stars seen, not those collected, so that new stars stay dark until OpenSequence
    // lights them.
    view->Refresh(*level, Record().StarsSeen(), levels, CollectablesProgressData::GetTrophyIndexByAmount(trophies));
}

Routine MenuSectionStarbarPresenter::OpenSequence() {
    if (!level) co_return;
    if (view) co_await ScrollToWherePlayerStands();
    co_await EndOfFrame();
    if (Record().HaveQueuedUnlocks()) co_await Seconds(PauseBeforeUnlocks);

    // With 3 stars seen, 8 collected and a reward at 6, the first round lights dots 4 and 5 and
    // then shows the reward. The next round starts looking at 7 and, finding none, lights 7 and 8.
    while (Record().HaveQueuedUnlocks()) {
        const auto* entry =
            level->GetNextUnlockableInRange(std::max(Record().StarsSeen(), 0) + 1, Record().StarsCollected());
        // Stops one star short of the reward, whose own star is marked by UnlockItemSequence. If
        // the reward is the very next star, no dot is left to light.
        co_await UnlockSequence(entry ? entry->stars - 1 : Record().StarsCollected());
        if (!entry) continue;
        co_await UnlockItemSequence(*entry);

        const UnlockableType type = entry->asset->GetUnlockableType();
        // Leaves the loop but not the method, so the hints and the deadline watch still run. Stars
        // still queued wait for the next opening.
        if (type == UnlockableType::Timer) break;  // the countdown opens next
        if (type == UnlockableType::Trophy || IsGameModeUnlock(type)) {
            // That opens the star bar again, which then does the rest.
            OnRebuild();
            co_return;
        }
    }
    if (view) DisplayHints();
    WatchDeadline();
}

Routine MenuSectionStarbarPresenter::ScrollToWherePlayerStands() {
    // The flag is set even if the player has no stars yet, so that opening counts as the first one
    // too.
    const bool isFirstOpening = !std::exchange(haveSeenFirstScrollSequence, true);
    if (Record().StarsCollected() < 1) co_return;
    // With unlocks queued, the scrolling is left to UnlockSequence, and the track just jumps to
    // the last star seen.
    if (isFirstOpening && !Record().HaveQueuedUnlocks()) co_await view->ScrollSequence(Record().StarsSeen());
    view->SnapToItemAtStar(Record().StarsSeen());
}

Routine MenuSectionStarbarPresenter::UnlockSequence(int high) {
    if (view) {
        co_await view->ScrollSequence(high);
        co_await view->UnlockSequence(Record().StarsSeen(), high);
    }
    // Written after the animation, which needs the old count as its starting point.
    Record().UpdateStarsSeen(high);
}

Routine MenuSectionStarbarPresenter::UnlockItemSequence(SponklerUnlockAssetData entry) {
    if (entry.asset->GetUnlockableType() == UnlockableType::Trophy) {
        UIParticleEvents::TriggerEffect(UIParticleEffect::StarbarTrophyUnlock);
    }
    if (view) co_await view->UnlockItemSequence(entry);
    // Seen and granted in one step, so that a save during the popup can't hold the one without the other.
    Record().UpdateStarsSeen(entry.stars);
    // The level tab refreshes the unlockables from the stars seen in its handler, so the count has
    // to be written first. A co_await between the two would split the step.
    OnUnlock(entry.asset);
}

void MenuSectionStarbarPresenter::DisplayHints() {
    const int seen = Record().StarsSeen();
    // On a track of 10 stars, 1 to 9 are highlighted; an untouched or finished track has no place
    // to mark.
    if (seen >= 1 && seen < level->TotalStars()) view->Highlight(seen);

    if (const Ref<Object> nextLevel = view->GetNextLevelHintTarget()) {
        std::vector<HintAnchor> anchors;
        for (const auto& item : view->GetStarbarItemWidgets()) anchors.push_back({item->Owner(), item->Size()});
        DialogueLocator::Service()->StarBarHints(anchors, *level, Record().StarsCollected(), Record().Deadline(),
                                                 nextLevel);
    }
    DialogueLocator::Service()->ShowQueuedHints();
}

void MenuSectionStarbarPresenter::WatchDeadline() {
    if (Record().IsTimeUp()) {
        OnTimeUp();
    } else if (view && Record().IsDeadlineSet() && progress->RemainingLevels() > 0) {
        // The view runs the check because it also stops it when hidden; the next opening starts it
        // again.
        view->StartTimeUpCheck(TimeUpCheckSequence());
    }
}

Routine MenuSectionStarbarPresenter::TimeUpCheckSequence() {
    while (!Record().IsTimeUp()) co_await Seconds(TimeUpCheckInterval);
    OnTimeUp();
}

void MenuSectionStarbarPresenter::OnUnlockableClicked(int starPosition) {
    const SponklerUnlockAssetData* entry = level->GetUnlockAtStarPosition(starPosition);
    const Ref<AbstractStarbarItemWidget> item = view->GetItemAtStarPosition(starPosition);
    if (!item || !entry || !entry->asset) return;

    // A collected hourglass and the next reward have hints of their own already.
    const UnlockableType type = entry->asset->GetUnlockableType();
    const int collected = Record().StarsCollected();
    if (type == UnlockableType::Timer && collected >= starPosition) return;
    // With 4 stars collected and rewards at 6 and 9, a tap on 6 ends here and a tap on 9 shows a
    // hint.
    if (entry == level->GetNextUnlockableInRange(collected + 1, level->TotalStars())) return;

    const std::string text = type == UnlockableType::Timer
                                 ? GameLocalization::GetTranslation("Hint/Starbar/Hourglass/Locked")
                                 : entry->asset->RewardText();
    using Layout = AbstractHint::Type;
    // The handle is about to be overwritten, and after that the earlier hint could no longer be
    // hidden through it.
    item->Hint.Hide();
    item->Hint = DialogueLocator::Service()->Hint(
        type == UnlockableType::Bundle ? Layout::DownOverRightNoWrapping : Layout::DownOverRight,
        AbstractHint::TargetSpace::Canvas, item->Owner(), {0, item->Size().y / 2, 0}, Unicode::ToUpper(text),
        TapHintDuration);
}

}  // namespace Brennik::Tolvik
