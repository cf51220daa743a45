/*
 * Lends out shop tiles and fills them. A pool enters itself in a shared map under its layout when
 * it starts, and fetching and returning look it up there, so a tile's layout must match its
 * pool's. Setting a product stores it and lets the subclass write its own fields; a click passes
 * on whichever product is stored by then.
 */
#include "menus/shop/shop_tile.h"

#include <map>

#include "engine/core/log.h"
#include "platform/localization/game_localization.h"
#include "ui/widgets/image_extensions.h"

namespace Brennik::Tolvik {

namespace {

std::map<ShopLayout, Ref<ShopLayoutWidgetPool>> pools;

}  // namespace

std::string ProductToSpriteKey(const ShopProduct& product) {
    // Other layouts get no key and no warning.
    if (product.Layout() != ShopLayout::AdDefault) return {};
    if (product.Identifier().find("ad+") != std::string::npos) return "CoinAd";
    Log::Warning("Unhandled sprite: {}", product.Identifier());
    return {};
}

void ShopLayoutWidget::OnWidgetCreated() {
    SetBackgroundColor(Color::Clear);
    if (button) button->Clicked.Add(this, [this] { OnInteractProduct(product); });
}

void ShopLayoutWidget::SetProduct(Ref<ShopProduct> value) {
    product = value;
    OnSetProduct(product);
}

void ShopLayoutWidget::SetProductImage(Ref<Sprite> sprite) {
    if (!productImage || !sprite) return;
    productImage->SetSprite(sprite);
    // The new sprite's own size comes first, for the width limit to work on.
    productImage->SetNativeSize();
    ImageExtensions::MaxWidth(*productImage, productImageWidthMax);
}

void ShopLayoutWidget::SetBackgroundColor(Color color) {
    if (backgroundImage) backgroundImage->SetColor(color);
}

void ShopLayoutWidgetAdDefault::OnSetProduct(Ref<ShopProduct> gift) {
    const std::string coin = GameLocalization::GetSpriteSymbol(GameLocalization::SpriteSymbols::SponklerCoinSmall);
    // Reads the reward straight from the cast, so this tile takes ad products alone.
    fieldReward->SetText(fmt::format("{}{}", coin, gift.As<ShopProductAds>()->Reward()));
}

void ShopLayoutWidgetPool::OnStart() { pools[layout] = this; }

Ref<ShopLayoutWidget> ShopLayoutWidgetPoolSelector::Fetch(ShopLayout layout) {
    // An unknown layout gains an empty entry here, which counts as no pool.
    return pools[layout] ? pools[layout]->Fetch() : nullptr;
}

void ShopLayoutWidgetPoolSelector::Return(Ref<ShopLayoutWidget> tile) {
    if (tile && pools[tile->Layout()]) pools[tile->Layout()]->Return(tile);
}

REGISTER(ShopLayoutWidgetAdDefault)
REGISTER(ShopLayoutWidgetPool)

}  // namespace Brennik::Tolvik
