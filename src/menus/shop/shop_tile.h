#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/pools/component_pool.h"
#include "progression/shop/shop_product.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// The key of a product's picture in the shop's sprite library; empty when it has none.
std::string ProductToSpriteKey(const ShopProduct& product);

/// The tile of one product.
class ShopLayoutWidget : public AbstractUIWidget {
public:
    ShopLayout Layout() const { return layout; }
    void SetProduct(Ref<ShopProduct> value);
    void SetProductImage(Ref<Sprite> sprite);
    void SetBackgroundColor(Color color);

    Event<Ref<ShopProduct>> OnInteractProduct;

private:
    void OnWidgetCreated() override;
    virtual void OnSetProduct(Ref<ShopProduct> /*product*/) {}

    ShopLayout layout = ShopLayout::None;
    Ref<Image> backgroundImage;  // optional, like the picture and the button
    Ref<Image> productImage;
    float productImageWidthMax = 555;
    Ref<Button> button;
    Ref<ShopProduct> product;

    REFLECT(ShopLayoutWidget, AbstractUIWidget, layout, backgroundImage, productImage, productImageWidthMax, button)
};

/// The tile of an ad gift, which names its coins.
class ShopLayoutWidgetAdDefault final : public ShopLayoutWidget {
private:
    void OnSetProduct(Ref<ShopProduct> gift) override;

    Ref<Label> fieldReward;

    REFLECT(ShopLayoutWidgetAdDefault, ShopLayoutWidget, fieldReward)
};

/// The tiles of one layout. The pool that started last serves it.
class ShopLayoutWidgetPool final : public Pools::ComponentPool<ShopLayoutWidget> {
public:
    void OnStart() override;

private:
    ShopLayout layout = ShopLayout::None;

    REFLECT(ShopLayoutWidgetPool, PoolBase, layout)
};

namespace ShopLayoutWidgetPoolSelector {
/// None for a layout without a pool.
Ref<ShopLayoutWidget> Fetch(ShopLayout layout);
void Return(Ref<ShopLayoutWidget> tile);
}  // namespace ShopLayoutWidgetPoolSelector

}  // namespace Brennik::Tolvik
