/*
 * Shows which shop section is chosen by recolouring its button and locking it, so that the open
 * section can't be pressed again.
 */
#include "menus/shop/shop_menu.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"

namespace Brennik::Tolvik {

void ShopMenuView::ChangeSection(ShopSection section) {
    if (section == ShopSection::Coins) SetButtonState(*buttonCoins, true);
}

void ShopMenuView::SetButtonState(ShopButtonAction& button, bool isSelected) const {
    const Color iconColor = (isSelected ? iconSelected : iconDefault)->Value();
    button.SetInteractable(!isSelected);
    button.GetComponent<Image>()->SetColor((isSelected ? plateSelected : plateDefault)->Value());
    // The icon is taken to be the last image found, so the order of a button's images matters and
    // there must be at least one. The label may be missing.
    button.GetAllInChildren<Image>().back()->SetColor(iconColor);
    if (const Ref<Label> text = button.GetInChildren<Label>()) text->SetColor(iconColor);
}

void ShopMenuPresenter::ChangeSection(ShopSection section) {
    Visibility(section != ShopSection::None);
    if (view) view->ChangeSection(section);
}

REGISTER(ShopButtonAction)
REGISTER(ShopMenuView)

}  // namespace Brennik::Tolvik
