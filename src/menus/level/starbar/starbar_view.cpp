/*
 * Lays out the star track and plays its animations. Refresh takes new items and strips from the
 * pools if the level or its number of stars has changed, and otherwise just sets the state of
 * those it has. Star n sits at items[n - 1], and scrolling, snapping and highlighting find it
 * through GetItemAtStarPosition. The sequences change what is shown; the presenter that awaits
 * them records the stars as seen.
 */
#include "menus/level/starbar/starbar_view.h"

#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "progression/reward_service.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {

constexpr float PauseBeforeDots = 0.5f;
constexpr float SecondsPerDot = 0.32f;

// Null for a plain star, for which the pool selector then lends a dot.
Ref<SponklerUnlockAsset> UnlockAt(const SponklerLevelAsset& level, int star) {
    const SponklerUnlockAssetData* entry = level.GetUnlockAtStarPosition(star);
    return entry ? entry->asset : nullptr;
}

}  // namespace

// The scroller exists from here on, and the methods below use it without a check.
void MenuSectionStarbarPresenterView::OnViewCreated() { scroller.emplace(GetInChildren<ScrollView>(), scrollMovement); }

void MenuSectionStarbarPresenterView::OnVisibilityChanged(bool isVisible) {
    if (isVisible) return;
    // A hidden star bar must not go on looking at the deadline; the presenter starts the check
    // again when it opens.
    timeUpCheckRoutine.Stop();
    UIParticleEvents::ClearAllEffects();
}

void MenuSectionStarbarPresenterView::Refresh(const SponklerLevelAsset& level, int seenStars, const Levels& levels,
                                              int trophyIndex) {
    // The number of items is compared as well, so a track that has not been built yet is caught
    // here.
    if (cachedLevelIndex != level.Identifier() || std::ssize(items) != level.TotalStars()) {
        cachedLevelIndex = level.Identifier();
        sceneryImage->SetSprite(sceneryLibrary->Get(fmt::format("Level{}", level.Identifier())));
        RebuildTrack(level, trophyIndex);
        RebuildStrips(level.Identifier(), levels);
    }
    // Strips that were not rebuilt still get their texts again, in case the language has changed.
    for (const auto& strip : sections) strip->Refresh();
    fieldTitle->SetText(GameLocalization::GetLevelTitle(level.Identifier()));
    fieldDescription->SetText(
        GameLocalization::GetTranslation(fmt::format("Levels/Level/{}/Description", level.Identifier())));
    UpdateStarText(seenStars);

    for (int star = 1; star <= std::ssize(items); ++star) {
        AbstractStarbarItemWidget& item = *items[star - 1];
        item.SetLevelColor(level.GetColor());
        item.SetUnlockableItem(UnlockAt(level, star));
        item.SetCollected(seenStars >= star);
        item.SetStarPosition(star);
    }
}

void MenuSectionStarbarPresenterView::RebuildTrack(const SponklerLevelAsset& level, int trophyIndex) {
    if (const Ref<SponklerUnlockAsset> last = UnlockAt(level, level.TotalStars())) {
        // Indexes of 0 or below give Trophy-01, and 2 gives Trophy-03. The picture is set on the
        // asset itself, before Refresh hands that asset to its widget.
        last->ChangeThumbnail(trophyLibrary->Get(fmt::format("Trophy-0{}", std::max(trophyIndex, 0) + 1)));
    }
    // An item returned with its focus on would still be focused at its next place on the track.
    ClearFocus();
    // Without this, an item lent again would carry the old handler too and report one tap twice.
    for (const auto& item : items) item->OnUnlockableClicked.RemoveAll(this);
    poolSelector->ReturnItems(std::exchange(items, {}));
    scroller->ResetPosition();

    for (int star = 1; star <= level.TotalStars(); ++star) {
        // The reference holds for this round only, as the next emplace_back may move the vector's
        // contents.
        const auto& item = items.emplace_back(poolSelector->FetchItemFromUnlockable(UnlockAt(level, star)));
        item->Owner()->SetParent(container);
        item->OnUnlockableClicked.Add(this, [this](int clicked) { OnUnlockableClicked(clicked); });
    }
}

void MenuSectionStarbarPresenterView::RebuildStrips(int currentLevel, const Levels& levels) {
    for (const auto& strip : std::exchange(sections, {})) poolSections->Return(strip);
    const auto addStrip = [this] {
        sections.push_back(poolSections->Fetch());
        sections.back()->Owner()->SetParent(sectionsContainer);
        return sections.back();
    };
    for (const Ref<SponklerLevelAsset>& level : levels) {
        // The current level and those before it get no strip.
        if (level->Identifier() <= currentLevel) continue;
        addStrip()->SetContent(level->Identifier(), level->GetColor(), level->Thumbnails(), true);
    }
    for (const Color& color : futureLevels) {
        // Numbering goes on after the real levels: at level 3 with strips for 4 and 5, the first
        // future one is 3 + 2 + 1 = 6. It is worked out before addStrip, which makes sections
        // longer.
        const int identifier = currentLevel + int(sections.size()) + 1;
        addStrip()->SetContent(identifier, color, {}, false);
    }
}

void MenuSectionStarbarPresenterView::SetProfileName(const std::string& name, bool hasUpdatedName) {
    fieldName->SetText(hasUpdatedName ? name : GameLocalization::GetTranslation("Menu/Starbar/Welcome"));
}

void MenuSectionStarbarPresenterView::SetCharacter(Sponkler sponkler, ColorMode colorMode) {
    characterImage->SetSprite(GetCharacterSprite(*portraitLibrary, sponkler, colorMode));
}

void MenuSectionStarbarPresenterView::UpdateStarText(int seenStars) {
    // The total is the length of the track, so the items must be in place before this runs.
    fieldStars->SetText(fmt::format("{}/{}", seenStars, items.size()));
}

Ref<AbstractStarbarItemWidget> MenuSectionStarbarPresenterView::GetItemAtStarPosition(int star) const {
    // Star 0 or below means the first item, so a player without stars still has a place to scroll
    // to. A star past the end, or an empty track, gives null.
    const int index = std::max(star, 1) - 1;
    return index < std::ssize(items) ? items[index] : nullptr;
}

Ref<Object> MenuSectionStarbarPresenterView::GetNextLevelHintTarget() const {
    // Looks at the first strip alone, which is a real level if a later one exists and otherwise a
    // future one that can't be played.
    return !sections.empty() && sections.front()->IsPlayable() ? sections.front()->HintTarget() : nullptr;
}

void MenuSectionStarbarPresenterView::ClearFocus() {
    if (const auto item = std::exchange(currentFocusItem, nullptr)) item->SetFocus(false);
}

void MenuSectionStarbarPresenterView::Highlight(int star) {
    ClearFocus();
    currentFocusItem = GetItemAtStarPosition(star);
    if (currentFocusItem) currentFocusItem->SetFocus(true);
}

float MenuSectionStarbarPresenterView::DistanceTo(const AbstractStarbarItemWidget& item) const {
    // Has to come before the positions are read, as items just put into the container may not have
    // been laid out yet.
    Box::Of(*container).Settle();
    // Measured from the first item: with that at x 100 and this one at 460, the distance is 360.
    // The track must not be empty, which holds for callers that got the item from it.
    return item.Owner()->LocalPosition().x - items.front()->Owner()->LocalPosition().x;
}

void MenuSectionStarbarPresenterView::SnapToItemAtStar(int star) {
    if (const auto item = GetItemAtStarPosition(star)) scroller->SnapToPosition(DistanceTo(*item));
}

Routine MenuSectionStarbarPresenterView::ScrollSequence(int star) {
    const auto item = GetItemAtStarPosition(star);
    // A missing item gives an empty routine, so the caller can await the result either way.
    return item ? scroller->ScrollToPosition(DistanceTo(*item)) : Routine();
}

Routine MenuSectionStarbarPresenterView::UnlockSequence(int seen, int total) {
    ClearFocus();
    co_await Seconds(PauseBeforeDots);
    int points = 0;
    // The stars seen are also the index of the first new one: from 3 seen to a total of 6, indexes
    // 3 to 5 light stars 4 to 6. If the total is not above the stars seen, nothing lights.
    for (int index = std::max(seen, 0); index < std::min(total, int(items.size())); ++index) {
        const Ref<Object> dot = items[index]->Owner();
        items[index]->SetCollected(true);
        Tweens::Shake(dot, 16, 0.2f);
        UpdateStarText(index + 1);
        UIParticleEvents::TriggerEffectAtPosition(UIParticleEffect::StarbarDot, dot->Position());
        // Counts from 1 in each run, apart from the star's number, so star 4 may be point 1.
        GameAudio::StarbarPoint(++points);
        co_await Seconds(RushedDuration(SecondsPerDot, 0.5f));
    }
}

Routine MenuSectionStarbarPresenterView::UnlockItemSequence(SponklerUnlockAssetData entry) {
    UIParticleEvents::ClearAllEffects();
    co_await RewardLocator::Service()->ShowUnlockableRewardSequence(entry.asset);
    // Marked once the reward has been shown, so the track doesn't give it away before.
    if (const auto item = GetItemAtStarPosition(entry.stars)) item->SetCollected(true);
    SnapToItemAtStar(entry.stars);
    UpdateStarText(entry.stars);
    UIParticleEvents::ClearEffect(UIParticleEffect::StarbarItemUnlock);
}

REGISTER(MenuSectionStarbarPresenterView)

}  // namespace Brennik::Tolvik
