/*
 * Lists the coin products as pooled tiles and runs the prompt in which they are given for an ad. A
 * tile press or a key lands in `activity`, which the loop in `PromptShopSequence` polls each
 * frame. A watched ad grants the product and rebuilds the list, and the loop waits again; an
 * unwatched ad or a terminating key hides the screen and calls back.
 */
#include "menus/shop/shop_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "progression/ads/ads_service.h"

namespace Brennik::Tolvik {

void ShopCoinsView::Rebuild(const ShopProducts& products) {
    ClearTiles();
    for (const Ref<ShopProduct>& product : products) AddTile(product);
    // Counts tiles rather than products, so the fallback also shows when no product got a widget.
    emptyFallback->SetActive(layoutWidgets.empty());
    scrollContainer->SetPosition(Vec2(0));
    Owner()->SetAsLastSibling();
}

void ShopCoinsView::AddTile(Ref<ShopProduct> product) {
    const Ref<ShopLayoutWidget> tile = ShopLayoutWidgetPoolSelector::Fetch(product->Layout());
    if (!tile) return Log::Warning("Could not fetch widget for product: {}", product->Identifier());

    constexpr float StripeAlpha = 0.035f;
    tile->Owner()->SetParent(productContainer);
    tile->SetProductImage(sprites->Get(ProductToSpriteKey(*product)));
    tile->SetProduct(product);
    // The tile isn't in the list yet: the first sees size 0 and stays clear, the second sees 1 and
    // gets the stripe. A skipped product doesn't upset the pattern.
    tile->SetBackgroundColor(Color::Black.WithAlpha(layoutWidgets.size() % 2 == 0 ? 0 : StripeAlpha));
    tile->OnInteractProduct.Add(this, [this](Ref<ShopProduct> pressed) { OnProductInteract(pressed); });
    layoutWidgets.push_back(tile);
}

void ShopCoinsView::ClearTiles() {
    for (const Ref<ShopLayoutWidget>& tile : std::exchange(layoutWidgets, {})) {
        // A pooled tile can be fetched again; with the old handler still on it, one press would be
        // reported twice.
        if (tile) tile->OnInteractProduct.RemoveAll(this);
        ShopLayoutWidgetPoolSelector::Return(tile);
    }
}

void ShopCoinsView::OnVisibilityChanged(bool isVisible) {
    if (!isVisible) ClearTiles();
}

ShopCoinsPresenter::ShopCoinsPresenter() {
    QuickAttachView();
    if (view) view->OnProductInteract.Add(this, &ShopCoinsPresenter::OnProductInteract);
}

void ShopCoinsPresenter::PromptShop(Grant grant, ShopCallback callback, std::vector<ShopActions> terminateActions) {
    if (terminateActions.empty()) terminateActions = {ShopActions::Close};
    Sequence(PromptShopSequence(std::move(grant), std::move(callback), std::move(terminateActions)));
}

Routine ShopCoinsPresenter::PromptShopSequence(Grant grant, ShopCallback callback,
                                               std::vector<ShopActions> terminateActions) {
    view->Rebuild(Products());
    Visibility(true);

    ShopActions result = ShopActions::None;
    while (result == ShopActions::None) {
        // Clears the last request and opens `activity` to input again. Until then further presses
        // are dropped, so nothing is taken during an ad.
        activity = {};
        while (activity.IsWaiting()) co_await NextFrame();

        if (const Ref<ShopProduct> product = activity.Product) {
            co_await AdsLocator::Service()->ShowRewardedAdForShopGift([&](bool success) {
                if (success) {
                    // The grant records the purchase, so the products have to be read afterwards.
                    grant(product);
                    view->Rebuild(Products());
                } else {
                    // Staying open would keep a tile that the cooldown may by now forbid.
                    result = ShopActions::Close;
                }
            });
        } else if (std::ranges::count(terminateActions, activity.Result) > 0) {
            result = activity.Result;
        }
    }
    Visibility(false);
    callback(result);
}

void ShopCoinsPresenter::OnPresenterBroadcast(ShopActions key) {
    // `Product` stays null here, which is how the loop tells a key from a tile press.
    if (activity.IsWaiting()) activity.Result = key;
}

void ShopCoinsPresenter::OnProductInteract(Ref<ShopProduct> product) {
    if (activity.IsWaiting() && product) activity = {ShopActions::TransactionRequest, product};
}

REGISTER(ShopCoinsView)

}  // namespace Brennik::Tolvik
