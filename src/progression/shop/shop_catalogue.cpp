/*
 * Narrows the collection picked by the current sorting to the products that may be shown now,
 * keeping that collection's order and asking IsOnOffer about those of the wanted section.
 */
#include "progression/shop/shop_catalogue.h"

#include <algorithm>

#include "progression/ads/ads_service.h"

namespace Brennik::Tolvik {

ShopProducts ShopCatalogue::Available(ShopSection section) const {
    const auto collection = std::ranges::find(collections, sorting, &ShopProductCollection::key);
    if (collection == collections.end()) return {};

    ShopProducts products;
    for (const Ref<ShopProduct>& product : collection->items) {
        if (section != ShopSection::None && product->Section() != section) continue;
        if (IsOnOffer(*product)) products.push_back(product);
    }
    return products;
}

bool ShopCatalogue::IsOnOffer(const ShopProduct& product) const {
    // With no active groups nothing is on offer, rather than everything.
    if (std::ranges::find(filters, product.GroupID()) == filters.end()) return false;
    const bool isGift = product.Section() == ShopSection::Coins && product.Layout() == ShopLayout::AdDefault;
    // Only coin gifts depend on the ads service.
    if (isGift && !AdsLocator::Service()->CanWatchAdForShopGift()) return false;
    return product.IsAvailable();
}

}  // namespace Brennik::Tolvik
