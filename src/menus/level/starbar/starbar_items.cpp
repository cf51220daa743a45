/*
 * Shows the places on the star track and the strips that announce later levels, and lends both
 * from pools. StarbarPoolSelector picks an item by its unlock and takes it back by its ItemType,
 * so the two choices must agree. Items are reused: a setter that returns early or runs out of data
 * leaves in place what an earlier use had set.
 */
#include "menus/level/starbar/starbar_items.h"

#include "platform/localization/game_localization.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {
constexpr float FocusFrequency = 0.64f;
constexpr float FocusLength = 0.5f;
constexpr float LockedAlpha = 0.25f;
constexpr float FocusAlpha = 0.5f;
}  // namespace

void AbstractStarbarItemWidget::SetCollected(bool value) {
    for (const Ref<Object>& mark : collectedMarks) mark->SetActive(value);
}

void AbstractStarbarItemWidget::SetLevelColor(Color color) {
    // The colour image is optional; an item without one ignores the level's colour.
    if (levelColorImage) levelColorImage->SetColor(color);
}

void StarbarItemDotWidget::SetCollected(bool value) {
    AbstractStarbarItemWidget::SetCollected(value);
    thumbnailImage->SetAlpha(value ? 1 : LockedAlpha);
    // Starts from a clear background; on a focused dot OnUpdate then takes over the alpha.
    backgroundImage->SetAlpha(0);
}

void StarbarItemDotWidget::OnUpdate() {
    // PingPong runs from 0 to 0.5 and back, so the alpha peaks at 0.5 * 0.5 = 0.25 and one breath
    // takes 2 * 0.5 / 0.64, about 1.56 seconds.
    if (isFocused) backgroundImage->SetAlpha(FocusAlpha * PingPong(Time::Now() * FocusFrequency, FocusLength));
}

void StarbarItemUnlockableWidget::SetUnlockableItem(Ref<SponklerUnlockAsset> unlock) {
    // No unlock or no thumbnail leaves the picture as it was and starts no effect.
    if (!unlock || !unlock->Thumbnail()) return;
    thumbnailImage->SetSprite(unlock->Thumbnail());
    if (IsCoinUnlock(unlock->GetUnlockableType())) {
        UIParticleEvents::TriggerLoopingEffectFollowingTransform(UIParticleEffect::StarbarCoins, Owner());
    } else if (unlock->GetUnlockableType() == UnlockableType::Trophy) {
        UIParticleEvents::TriggerLoopingEffectFollowingTransform(UIParticleEffect::StarbarTrophy, Owner());
    }
}

// Needs an unlock, unlike the single reward above. Parts beyond the number of widgets are not
// shown.
void StarbarItemBundleWidget::SetUnlockableItem(Ref<SponklerUnlockAsset> unlock) {
    const std::vector<Ref<SponklerUnlockAsset>> parts = unlock->Parts();
    for (size_t i = 0; i < std::min(parts.size(), widgets.size()); ++i) widgets[i]->SetUnlockableItem(parts[i]);
}

void StarbarSectionWidget::SetContent(int level, Color color, const std::vector<Ref<Sprite>>& sprites,
                                      bool isPlayable) {
    // Refresh builds the title and the tease from this, so it has to be set first.
    identifier = level;
    Refresh();
    background->SetColor(color);
    groupComingSoon->SetActive(!isPlayable);
    // IsPlayable reads this group's state, so a playable level without sprites counts as not
    // playable there.
    groupThumbnails->SetActive(isPlayable && !sprites.empty());
    // Runs over all images, not the sprites, to switch off the spare ones: with 4 images and 2
    // sprites, the last 2 go dark.
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        thumbnails[i]->Owner()->SetActive(i < sprites.size());
        if (i < sprites.size()) thumbnails[i]->SetSprite(sprites[i]);
    }
}

void StarbarSectionWidget::Refresh() {
    fieldTitle->SetText(GameLocalization::GetLevelTitle(identifier));
    fieldBody->SetText(GameLocalization::GetTranslation(fmt::format("Levels/Level/{}/Tease", identifier)));
}

Ref<AbstractStarbarItemWidget> StarbarPoolSelector::FetchItemFromUnlockable(Ref<SponklerUnlockAsset> unlock) {
    if (!unlock) return poolDots->Fetch();
    // Whatever is neither missing nor a bundle comes from the pool of single rewards, as in
    // PoolOf.
    return (unlock->GetUnlockableType() == UnlockableType::Bundle ? poolBundles : poolUnlockables)->Fetch();
}

void StarbarPoolSelector::ReturnItems(const std::vector<Ref<AbstractStarbarItemWidget>>& items) {
    for (const auto& item : items) PoolOf(item->ItemType()).Return(item);
}

StarbarItemWidgetPool& StarbarPoolSelector::PoolOf(StarbarItemType type) const {
    if (type == StarbarItemType::Dot) return *poolDots;
    return type == StarbarItemType::Bundle ? *poolBundles : *poolUnlockables;
}

REGISTER(StarbarItemDotWidget)
REGISTER(StarbarItemUnlockableWidget)
REGISTER(StarbarItemBundleWidget)
REGISTER_COMMAND(AbstractStarbarItemWidget, OnItemClicked)
REGISTER(StarbarSectionWidget)
REGISTER(StarbarItemWidgetPool)
REGISTER(StarbarSectionWidgetPool)
REGISTER(StarbarPoolSelector)

}  // namespace Brennik::Tolvik
