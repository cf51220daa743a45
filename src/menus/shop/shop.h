/*
 * Answers product queries from the catalogue and passes prompts and offers on to the presenters in
 * `Screens`, which `Initialize` creates. Results come back through callbacks, and the `Sequence`
 * variants also let a routine wait for them. Sorting, filters and collections are stored in the
 * catalogue and shape later queries, not a list already on screen.
 */
#pragma once

#include <memory>

#include "progression/shop/shop_catalogue.h"
#include "progression/shop/special_offers.h"

namespace Brennik::Tolvik {

/// The shop: it joins the catalogue and the special offers to their screens, and hands out the gifts.
class ShopService final : public IShopService {
public:
    explicit ShopService(Ref<IPlayerProgress> progress);
    // Defined in the source file, where `Screens` is complete; `unique_ptr` can't delete an
    // incomplete type.
    ~ShopService() override;

    ShopSorting Sorting() const override { return catalogue.sorting; }
    void SetCollectionSorting(ShopSorting sorting) override { catalogue.sorting = sorting; }
    void ApplyConfig(Ref<ShopConfig> config) override;
    void SetCollections(std::vector<ShopProductCollection> value) { catalogue.collections = std::move(value); }
    void SetGroupFilters(std::vector<std::string> filters) override { catalogue.filters = std::move(filters); }
    ShopProducts GetAllProducts() const override;
    ShopProducts GetAvailableProductsBySection(ShopSection section) const override {
        return catalogue.Available(section);
    }

    // `callback` is called without a test, so it must be set. With no `terminateActions`, `Close`
    // is the only key that ends the prompt.
    void Prompt(ShopSection section, ShopCallback callback, std::vector<ShopActions> terminateActions = {}) override;
    Routine PromptSequence(ShopSection section, ShopCallback callback,
                           std::vector<ShopActions> terminateActions = {}) override;
    void Open(ShopSection section) override;
    // With no offer to show, the callback gets `false`. It may be left empty.
    void PromptOffer(OfferEntrance entrance, OfferCallback callback = {}) override;
    Routine PromptOfferSequence(OfferEntrance entrance, OfferCallback callback = {}) override;
    Routine Initialize() override;

    bool IsVisible() const { return isVisible; }
    const SpecialOffers& GetSpecialOffers() const { return specialOffers; }
    /// Records the gift and collects its reward; nothing for a product that isn't in the catalogue.
    void GiftProduct(Ref<ShopProduct> product);

private:
    struct Screens;

    void CollectReward(Ref<ShopProduct> product);
    void ShopVisibilityState(bool visible);
    void OnMenuBroadcast(ShopActions key);
    Routine ShowOffer(OfferType type, OfferCallback callback);

    Ref<IPlayerProgress> progress;
    ShopCatalogue catalogue;
    SpecialOffers specialOffers;
    std::unique_ptr<Screens> screens;  // none before `Initialize`
    bool isVisible = false;
};

}  // namespace Brennik::Tolvik
