#pragma once

#include <vector>

#include "progression/shop/shop_product.h"

namespace Brennik::Tolvik {

ENUMERATION(ShopSorting, Default, A, B, C)

/// The products that one sorting shows, in its order.
struct ShopProductCollection {
    ShopSorting key = ShopSorting::Default;
    ShopProducts items;

    REFLECT_RECORD(key, items)
};

/// The shop's catalogue and its orderings.
class ShopConfig final : public Asset {
public:
    const ShopProducts& Products() const { return products; }
    const std::vector<ShopProductCollection>& Collections() const { return collections; }
    /// The first with that id, or none.
    Ref<ShopProduct> GetProductByStoreId(const std::string& storeID) const;

    void OnValidate() override;

private:
    ShopProducts products;
    std::vector<ShopProductCollection> collections;

    REFLECT(ShopConfig, Asset, products, collections)
};

}  // namespace Brennik::Tolvik
