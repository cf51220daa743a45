#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layouts.h"
#include "framework/presentation/presenter.h"
#include "progression/shop/shop_service.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// Hidden, the counter with its shop button, or the counter alone.
ENUMERATION(ShopShortcutState, Background, Interactable, Static)

/// The player's coins, with a button that leads to the shop.
class ShopShortcutPresenterView final : public AbstractPresenterView {
public:
    /// The largest amount that is written in full.
    static constexpr int MaxValue = 9999;
    static std::string GetFormattedCoinValue(float value);

    void SetState(ShopShortcutState state);
    void SetCoins(int value) { UpdateCoins(float(value)); }
    /// Counts from one amount to the other.
    Routine ShowCoinConsumeChange(int source, int target);

private:
    void OnViewCreated() override;
    void UpdateCoins(float value) { creditsText->SetText(GetFormattedCoinValue(value)); }

    Ref<Label> creditsText;
    Ref<Button> buttonShop;
    Ref<Row> group;
    Margins paddingInteractable;  // as authored; without the button the right side is like the left
    Vec3 creditsOriginScale{1};

    REFLECT(ShopShortcutPresenterView, AbstractPresenterView, creditsText, buttonShop, group)
};

/// Drives the coin counter, which comes out of hiding whenever the amount changes or the shop is up.
class ShopShortcutPresenter final : public AbstractPresenter<ShopShortcutPresenterView, ShopActions> {
public:
    ShopShortcutPresenter();

    ShopShortcutState State() const { return state; }
    /// While the counter runs, it takes effect afterwards.
    void SetState(ShopShortcutState value);
    void ForceState(ShopShortcutState value);
    void SetCoins(int value);

private:
    void OnPresenterBroadcast(ShopActions key) override;
    void OnShopVisibilityChanged(bool isVisible);
    void OnCoinsChanged(int source, int target);
    Routine UpdateSequence(int source, int target);

    ShopShortcutState state = ShopShortcutState::Background;
    bool isRunningSequence = false;
    ShopShortcutState returnState = ShopShortcutState::Background;    // once it has counted
    ShopShortcutState fallbackState = ShopShortcutState::Background;  // once the shop has closed
};

}  // namespace Brennik::Tolvik
