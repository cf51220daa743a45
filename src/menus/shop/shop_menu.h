#pragma once

#include "framework/assets/custom_asset.h"
#include "framework/presentation/presenter.h"
#include "progression/shop/shop_service.h"
#include "ui/buttons/button_action.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// A button of the shop, of the coin counter or of an offer.
class ShopButtonAction final : public AbstractButtonAction<ShopActions> {};

/// The row of section buttons above the full shop.
class ShopMenuView final : public AbstractPresenterView {
public:
    void ChangeSection(ShopSection section);

private:
    void SetButtonState(ShopButtonAction& button, bool isSelected) const;

    Ref<CustomColorAsset> plateDefault;
    Ref<CustomColorAsset> plateSelected;
    Ref<CustomColorAsset> iconDefault;
    Ref<CustomColorAsset> iconSelected;
    Ref<ShopButtonAction> buttonCoins;

    REFLECT(ShopMenuView, AbstractPresenterView, plateDefault, plateSelected, iconDefault, iconSelected, buttonCoins)
};

/// Shows the section bar with one section chosen.
class ShopMenuPresenter final : public AbstractPresenter<ShopMenuView, ShopActions> {
public:
    ShopMenuPresenter() { QuickAttachView(); }

    /// `None` hides the bar.
    void ChangeSection(ShopSection section);
};

}  // namespace Brennik::Tolvik
