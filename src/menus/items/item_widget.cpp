/*
 * Makes a focused item pulse in size and sets the look of a locked or unlocked one.
 */
#include "menus/items/item_widget.h"

#include "engine/core/time.h"
#include "progression/campaign/unlock_assets.h"

namespace Brennik::Tolvik {

void MenuItemWidget::SetUnlockableItem(Ref<SponklerUnlockAsset> item) {
    SetSprite(item ? item->Thumbnail() : textureDefault);
}

void MenuItemWidget::SetFocus(bool value) {
    isFocused = value;
    // Also drops a half-finished pulse when the focus is lost, which would otherwise stay as the
    // item's size.
    object->SetLocalScale(scaleOrigin);
}

void MenuItemWidget::OnUpdate() {
    // A curve of zero length would make fmod divide by zero and give a NaN scale.
    if (!isFocused || curve.Duration() <= 0) return;
    const float phase = std::fmod(Time::Now() * frequency, curve.Duration());
    object->SetLocalScale(scaleOrigin + strength * std::sin(curve.Evaluate(phase)));
}

void LockableItemWidget::ShowLock(bool isUnlocked, HighlightState glow) {
    SetColor(isUnlocked ? unlockedColor : lockedColor);
    image->SetShadow(isUnlocked);
    // A locked item ignores the glow asked for.
    highlightWidget->SetState(isUnlocked ? glow : HighlightState::Inactive);
    lockPlate->SetActive(!isUnlocked);
}

}  // namespace Brennik::Tolvik
