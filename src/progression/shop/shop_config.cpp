#include "progression/shop/shop_config.h"

#include <algorithm>

#include "engine/scene/type_info.h"

namespace Brennik::Tolvik {

Ref<ShopProduct> ShopConfig::GetProductByStoreId(const std::string& storeID) const {
    const auto found = std::ranges::find(products, storeID, &ShopProduct::StoreID);
    return found != products.end() ? *found : nullptr;
}

// A gift is granted by its store id, so one that this id doesn't find would cost an ad and pay nothing.
void ShopConfig::OnValidate() {
    for (const ShopProductCollection& collection : collections) {
        for (const Ref<ShopProduct>& product : collection.items) {
            if (GetProductByStoreId(product->StoreID()) == product) continue;
            throw ContentError(
                fmt::format("'{}' of collection {} must be among the products, with a storeID of its own",
                            product->Name(), collection.key));
        }
    }
}

REGISTER(ShopProductAds)
REGISTER(ShopConfig)

}  // namespace Brennik::Tolvik
