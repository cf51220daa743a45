#pragma once

#include <string>
#include <vector>

#include "progression/shop/shop_config.h"

namespace Brennik::Tolvik {

/// Decides which products are on offer at this moment.
struct ShopCatalogue {
    Ref<ShopConfig> config;
    std::vector<ShopProductCollection> collections;
    ShopSorting sorting = ShopSorting::Default;
    std::vector<std::string> filters;  // the active groups

    /// In the order of the first collection for the sorting. `None` is every section.
    ShopProducts Available(ShopSection section) const;
    bool IsOnOffer(const ShopProduct& product) const;
};

}  // namespace Brennik::Tolvik
