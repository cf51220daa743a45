/*
 * Draws one weapon's tile: picture, name plate, lock, background, and a hint bubble that lasts a
 * short while.
 */
#include "menus/armory/gun_widget.h"

#include "platform/localization/game_localization.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

namespace {
constexpr float HintDuration = 2;
// Multiplied by the tile's size, so a tile of 150 by 120 gives an offset of (100, -20).
constexpr Vec2 HintOffset{1 / 1.5f, -1 / 6.0f};  // in tile sizes
}  // namespace

void GunWidget::SetData(WeaponName weapon, Ref<Sprite> sprite) {
    weaponName = weapon;
    SetSprite(sprite);
    // An upcoming weapon's plate withholds its name.
    namePlateText->SetText(IsUpcoming(weapon) ? GameLocalization::GetTranslation("Guns/Upcoming")
                                              : GameLocalization::GetWeaponName(weapon));
}

void GunWidget::SetState(GunState newState) {
    gunState = newState;
    ShowLock(newState == GunState::Unlocked);
    background->SetColor(newState == GunState::Unlocked ? unlockedBackground : lockedBackground);
}

void GunWidget::ShowHint(const std::string& text) {
    // The handle is about to be overwritten, so the old bubble must be hidden while it can still
    // be reached.
    unlockHint.Hide();
    unlockHint = DialogueLocator::Service()->Hint(AbstractHint::Type::LeftOver, AbstractHint::TargetSpace::Canvas,
                                                  Owner(), Vec3(Size() * HintOffset, 0), text, HintDuration);
}

REGISTER(GunWidget)
REGISTER_COMMAND(GunWidget, OnGunPressed)
REGISTER(GunWidgetPool)

}  // namespace Brennik::Tolvik
