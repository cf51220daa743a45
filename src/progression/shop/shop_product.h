#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "engine/scene/asset.h"

namespace Brennik::Tolvik {

ENUMERATION(ShopSection, None, Coins)
/// The tile that shows a product, and the way in which its reward is collected.
ENUMERATION(ShopLayout, None, AdDefault)

/// Something that the shop offers.
class ShopProduct : public Asset {
public:
    /// It is offered only while its group is active.
    const std::string& GroupID() const { return groupID; }
    /// Its key in the catalogue and in the save.
    const std::string& StoreID() const { return storeID; }
    std::string Identifier() const { return groupID + "+" + storeID; }
    ShopSection Section() const { return section; }
    ShopLayout Layout() const { return layout; }
    bool IsAvailable() const { return isAvailable; }

private:
    ShopSection section = ShopSection::None;
    ShopLayout layout = ShopLayout::None;
    std::string groupID;
    std::string storeID;
    bool isAvailable = true;

    REFLECT(ShopProduct, Asset, section, layout, groupID, storeID, isAvailable)
};

/// Coins as a gift for watching an ad.
class ShopProductAds final : public ShopProduct {
public:
    int Reward() const { return reward; }

private:
    int reward = 0;

    REFLECT(ShopProductAds, ShopProduct, reward)
};

using ShopProducts = std::vector<Ref<ShopProduct>>;

}  // namespace Brennik::Tolvik
