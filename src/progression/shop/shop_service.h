#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/services/locator.h"
#include "progression/shop/shop_config.h"

namespace Brennik::Tolvik {

/// The keys of the shop's buttons, and how a prompt ended.
// clang-format off
ENUMERATION(ShopActions,
    None, Open, Close, TransactionSuccess = 10, TransactionFailed, TransactionRequest, SectionCoins = 21)
// clang-format on
/// The moments at which a special offer may be made.
ENUMERATION(OfferEntrance, Any, AppStart, Menu, OutOfCoins, StartTournament, CollectIdleBonus)

using ShopCallback = std::function<void(ShopActions)>;
/// Told whether the player took the offer.
using OfferCallback = std::function<void(bool)>;

/// The one way into the shop: its products, its screen and its special offers.
class IShopService : public Tracked {
public:
    virtual ShopSorting Sorting() const = 0;
    virtual void SetCollectionSorting(ShopSorting sorting) = 0;
    virtual void ApplyConfig(Ref<ShopConfig> config) = 0;
    virtual void SetGroupFilters(std::vector<std::string> filters) = 0;
    /// The whole catalogue, unfiltered.
    virtual ShopProducts GetAllProducts() const = 0;
    /// What is on offer right now, in the current sorting. `None` is every section.
    virtual ShopProducts GetAvailableProductsBySection(ShopSection section) const = 0;
    ShopProducts GetAllAvailableProducts() const { return GetAvailableProductsBySection(ShopSection::None); }

    /// Shows a section over the current screen until one of `terminateActions`, or with none `Close`, ends it.
    virtual void Prompt(ShopSection section, ShopCallback callback, std::vector<ShopActions> terminateActions = {}) = 0;
    virtual Routine PromptSequence(ShopSection section, ShopCallback callback,
                                   std::vector<ShopActions> terminateActions = {}) = 0;
    /// The full shop, with its section bar.
    virtual void Open(ShopSection section) = 0;
    /// Shows the special offer that fits this moment, if one does.
    virtual void PromptOffer(OfferEntrance entrance, OfferCallback callback = {}) = 0;
    virtual Routine PromptOfferSequence(OfferEntrance entrance, OfferCallback callback = {}) = 0;

    /// Builds the screens, whose views must be loaded by then.
    virtual Routine Initialize() = 0;
};

/// A shop with nothing in it, which closes as soon as it is asked for.
class ShopServiceStub : public IShopService {
public:
    ShopSorting Sorting() const override { return ShopSorting::Default; }
    void SetCollectionSorting(ShopSorting) override {}
    void ApplyConfig(Ref<ShopConfig>) override {}
    void SetGroupFilters(std::vector<std::string>) override {}
    ShopProducts GetAllProducts() const override { return {}; }
    ShopProducts GetAvailableProductsBySection(ShopSection) const override { return {}; }

    void Prompt(ShopSection, ShopCallback callback, std::vector<ShopActions>) override { callback(ShopActions::Close); }
    Routine PromptSequence(ShopSection, ShopCallback callback, std::vector<ShopActions>) override {
        callback(ShopActions::Close);
        co_return;
    }
    void Open(ShopSection) override {}
    void PromptOffer(OfferEntrance, OfferCallback callback) override {
        if (callback) callback(false);
    }
    Routine PromptOfferSequence(OfferEntrance, OfferCallback) override { return {}; }
    Routine Initialize() override { return {}; }
};

using ShopLocator = Locator<IShopService, ShopServiceStub>;

}  // namespace Brennik::Tolvik
