/*
 * Steps a developer's panel through an armory: the presenter asks the view for the case after the
 * selected one, stores it, and has the view show that case's default item.
 */
#include "modes/duel/debug/weapon_picker.h"

namespace Brennik::Tolvik {

REGISTER(DebugButtonAction)
REGISTER(DebugWeaponPresenterView)

void DebugWeaponPresenterView::SetWeapon(Ref<WeaponItem> item) {
    // Without an item the panel keeps what it last showed.
    if (!item) return;
    weaponText->SetText(item->Name());
    weaponImage->SetSprite(Sprite::Require(fmt::format("weapons/{}-{}", item->weaponName, item->weaponSkin)));
}

Ref<WeaponCase> DebugWeaponPresenterView::NextWeapon(Ref<WeaponCase> weaponCase) const {
    const int index = armory->GetIndexForWeaponCase(weaponCase);
    return armory->GetWeaponCase(armory->GetIndexForNextWeaponCase(index, WeaponType::Unspecified));
}

void DebugWeaponPresenter::SelectWeaponCase(Ref<WeaponCase> weaponCase) {
    SelectedWeaponCase = weaponCase;
    if (view) view->SetWeapon(weaponCase->Default());
}

void DebugWeaponPresenter::NextWeapon() {
    // The armory belongs to the view, so without one the selection stays put.
    if (view) SelectWeaponCase(view->NextWeapon(SelectedWeaponCase));
}

}  // namespace Brennik::Tolvik
