/*
 * Shows crowns and trophies as rows of awards, each with its progress towards a bucket's total. A
 * presenter reads the player's amount, splits it into buckets and finds the current index, and the
 * shared view rebuilds its items from the pool and fills them in. The two kinds differ only in
 * their symbol, sprite keys and bucket tables.
 */
#include "menus/achievements/awards.h"

#include "menus/items/pooled_items.h"
#include "progression/player_progress.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

void AwardWidget::SetData(const BucketProgress& bucket, GameLocalization::SpriteSymbols symbol) {
    // A bucket without a total has no progress to show, and leaving early also avoids dividing by
    // zero below.
    progressPlate->SetActive(bucket.Total > 0);
    if (bucket.Total <= 0) return;
    progressPlateText->SetText(fmt::format("{}{} / {}", GetSpriteSymbol(symbol), bucket.Collected, bucket.Total));
    // Both are cast to float, as whole numbers would drop the fraction: 3 of 4 fills 0.75.
    progressFill->SetFillAmount(float(bucket.Collected) / float(bucket.Total));
}

void AbstractAwardsView::Refresh(const std::vector<BucketProgress>& buckets, int collected, int currentIndex) {
    RebuildItems(items, buckets.size(), *itemPool, container);
    totalCollectorPointsText->SetText(fmt::format("{}{}", GetSpriteSymbol(Symbol()), collected));
    for (const BucketProgress& bucket : buckets) {
        // The index picks the item, so the buckets' indices must run from 0 to one less than their
        // number; `at` throws beyond that.
        AwardWidget& item = *items.at(bucket.Index);
        item.SetSprite(spriteLibrary->Get(SpriteKey(bucket.Index)));
        item.SetData(bucket, Symbol());
        // The current bucket counts as unlocked too: an index of 2 unlocks buckets 0, 1 and 2.
        item.SetUnlocked(bucket.Index <= currentIndex);
    }
}

void AbstractAwardsView::OnVisibilityChanged(bool isVisible) {
    if (!isVisible) UIParticleEvents::ClearAllEffects();
}

std::string MenuSectionAchievementCrownPresenterView::SpriteKey(int bucket) const {
    return fmt::format("Crown-{}", bucket);
}

// Trophy sprites are numbered from 1 behind a zero, so bucket 0 is "Trophy-01", while crowns use
// the bucket as it is.
std::string MenuSectionAchievementTrophyPresenterView::SpriteKey(int bucket) const {
    return fmt::format("Trophy-0{}", bucket + 1);
}

MenuSectionAchievementCrownPresenter::MenuSectionAchievementCrownPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::AchievementsCrowns, typeid(MenuSectionAchievementCrownPresenter)),
      progress(progress) {}

void MenuSectionAchievementCrownPresenter::Refresh() {
    // Without a view the refresh is dropped, not kept for later.
    if (!view) return;
    const int crowns = progress->Collectables()->GetValue(CollectableTypes::Crowns);
    view->Refresh(FillBuckets(CollectablesProgressData::CrownBuckets, crowns), crowns,
                  CollectablesProgressData::GetCrownIndexByAmount(crowns));
}

MenuSectionAchievementTrophyPresenter::MenuSectionAchievementTrophyPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::AchievementsTrophies, typeid(MenuSectionAchievementTrophyPresenter)),
      progress(progress) {}

void MenuSectionAchievementTrophyPresenter::Refresh() {
    if (!view) return;
    const int trophies = progress->Collectables()->GetValue(CollectableTypes::Trophies);
    view->Refresh(FillBuckets(CollectablesProgressData::TrophyBuckets, trophies), trophies,
                  CollectablesProgressData::GetTrophyIndexByAmount(trophies));
}

REGISTER(AwardWidget)
REGISTER(AwardWidgetPool)
REGISTER(MenuSectionAchievementCrownPresenterView)
REGISTER(MenuSectionAchievementTrophyPresenterView)

}  // namespace Brennik::Tolvik
