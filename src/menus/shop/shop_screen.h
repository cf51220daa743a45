#pragma once

#include <optional>

#include "framework/presentation/presenter.h"
#include "menus/shop/shop_tile.h"
#include "progression/shop/shop_service.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The shop's list of coin products.
class ShopCoinsView final : public AbstractPresenterView {
public:
    /// Also scrolls to the top and comes to the front.
    void Rebuild(const ShopProducts& products);

    Event<Ref<ShopProduct>> OnProductInteract;

private:
    void OnVisibilityChanged(bool isVisible) override;
    void AddTile(Ref<ShopProduct> product);
    void ClearTiles();

    Ref<Box> scrollContainer;
    Ref<Object> productContainer;
    Ref<Object> emptyFallback;
    Ref<SpriteResourceLibraryAsset> sprites;
    std::vector<Ref<ShopLayoutWidget>> layoutWidgets;

    REFLECT(ShopCoinsView, AbstractPresenterView, scrollContainer, productContainer, emptyFallback, sprites)
};

/// Keeps the coin section up, giving gifts for ads, until the player leaves it.
class ShopCoinsPresenter final : public AbstractPresenter<ShopCoinsView, ShopActions> {
public:
    using Grant = std::function<void(Ref<ShopProduct>)>;

    ShopCoinsPresenter();

    /// Replaces a running prompt, whose callback is then never called. An ad that isn't watched ends it with `Close`.
    void PromptShop(Grant grant, ShopCallback callback, std::vector<ShopActions> terminateActions);

private:
    /// What the player has asked for: a key, or a product.
    struct PromptActivity {
        ShopActions Result = ShopActions::None;
        Ref<ShopProduct> Product;

        bool IsWaiting() const { return Result == ShopActions::None; }
    };

    static ShopProducts Products() { return ShopLocator::Service()->GetAvailableProductsBySection(ShopSection::Coins); }
    Routine PromptShopSequence(Grant grant, ShopCallback callback, std::vector<ShopActions> terminateActions);
    void OnPresenterBroadcast(ShopActions key) override;
    void OnProductInteract(Ref<ShopProduct> product);

    PromptActivity activity;
};

}  // namespace Brennik::Tolvik
