/*
 * Runs the shop's prompts, gifts and offers by passing requests to presenters and their answers
 * back through callbacks. A prompt goes to the coin screen, which calls `GiftProduct` for a
 * watched ad and reports a key when it ends. An offer is shown only if a rule fits the entrance,
 * and a yes leads on to a menu section. Until `Initialize` has run, prompts end at once with
 * `Close` and offers with no.
 */
#include "menus/shop/shop.h"

#include "common/event_hubs.h"
#include "menus/navigation/ui_facade.h"
#include "menus/shop/offer_popup.h"
#include "menus/shop/shop_menu.h"
#include "menus/shop/shop_reward.h"
#include "menus/shop/shop_screen.h"
#include "progression/player_progress.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

struct ShopService::Screens {
    ShopCoinsPresenter coins;
    ShopOODPresenter offer;
    ShopRewardPresenter reward;
    ShopMenuPresenter menu;
};

ShopService::ShopService(Ref<IPlayerProgress> progress) : progress(progress), specialOffers(progress) {}

ShopService::~ShopService() = default;

Routine ShopService::Initialize() {
    screens = std::make_unique<Screens>();
    screens->menu.OnBroadcast.Add(this, &ShopService::OnMenuBroadcast);
    co_await NextFrame();
}

// A null config empties the collections as well, so none from the former config remain.
void ShopService::ApplyConfig(Ref<ShopConfig> config) {
    catalogue.config = config;
    SetCollections(config ? config->Collections() : std::vector<ShopProductCollection>());
}

ShopProducts ShopService::GetAllProducts() const {
    return catalogue.config ? catalogue.config->Products() : ShopProducts();
}

void ShopService::Prompt(ShopSection section, ShopCallback callback, std::vector<ShopActions> terminateActions) {
    if (!screens || section != ShopSection::Coins) return callback(ShopActions::Close);

    ShopVisibilityState(true);
    screens->menu.Visibility(false);
    const auto onEnded = [this, callback = std::move(callback)](ShopActions key) {
        // Reported as closed before the callback runs, so that a callback that opens the shop
        // again isn't followed by a late `false`.
        ShopVisibilityState(false);
        callback(key);
    };
    screens->coins.PromptShop([this](Ref<ShopProduct> product) { GiftProduct(product); }, onEnded,
                              std::move(terminateActions));
}

// The screen runs the prompt itself, so that it can still be closed when the caller has gone.
Routine ShopService::PromptSequence(ShopSection section, ShopCallback callback,
                                    std::vector<ShopActions> terminateActions) {
    // `None` stands for no answer yet. The result is shared because the screen keeps the lambda
    // and may call it after this routine is gone.
    const auto result = std::make_shared<ShopActions>(ShopActions::None);
    Prompt(section, [result](ShopActions key) { *result = key; }, terminateActions);
    while (*result == ShopActions::None) co_await NextFrame();
    callback(*result);
}

void ShopService::Open(ShopSection section) {
    if (!screens) return;
    Prompt(section, [this](ShopActions) { screens->menu.Visibility(false); });
    // Comes after `Prompt`, which hides the section bar; the other way round the bar would vanish
    // again.
    screens->menu.ChangeSection(section);
}

void ShopService::OnMenuBroadcast(ShopActions key) {
    if (key == ShopActions::SectionCoins) Open(ShopSection::Coins);
}

void ShopService::ShopVisibilityState(bool visible) {
    UIParticleEvents::ClearAllEffects();
    // The event goes out only on a change, so a prompt that replaces another in the open shop
    // announces nothing.
    if (std::exchange(isVisible, visible) != visible) UIEvents::ShopVisibilityChanged(visible);
}

void ShopService::GiftProduct(Ref<ShopProduct> product) {
    // Looked up again by store id, so that the purchase and the reward come from the catalogue's
    // own entry and not from the product passed in.
    const Ref<ShopProduct> listed =
        catalogue.config ? catalogue.config->GetProductByStoreId(product->StoreID()) : nullptr;
    if (!listed) return;
    progress->Shop()->RegisterPurchase(listed->StoreID());
    CollectReward(listed);
}

void ShopService::CollectReward(Ref<ShopProduct> product) {
    // Only this layout pays coins, and the cast to `ShopProductAds` relies on it. The reward
    // screen is shown for other layouts too.
    if (product->Layout() == ShopLayout::AdDefault) {
        progress->Consumable()->Collect(ConsumableTypes::Coins, product.As<ShopProductAds>()->Reward());
    }
    if (screens) screens->reward.Prompt(product);
}

void ShopService::PromptOffer(OfferEntrance entrance, OfferCallback callback) {
    if (const SpecialOfferRule* rule = screens ? specialOffers.GetValidOffer(entrance) : nullptr) {
        // Starts the offer on its presenter and returns; `PromptOfferSequence` waits for the end
        // instead.
        screens->offer.Sequence(ShowOffer(rule->Type, std::move(callback)));
    } else if (callback) {
        callback(false);
    }
}

Routine ShopService::PromptOfferSequence(OfferEntrance entrance, OfferCallback callback) {
    if (const SpecialOfferRule* rule = screens ? specialOffers.GetValidOffer(entrance) : nullptr) {
        co_await ShowOffer(rule->Type, callback);
    } else if (callback) {
        callback(false);
    }
}

Routine ShopService::ShowOffer(OfferType type, OfferCallback callback) {
    const auto leadTo = [&](Section section) {
        // Copies `section` and `callback`, since it is called after `ShowOffer` has returned the
        // presenter's routine and its locals are gone.
        return [section, callback](bool taken) {
            if (taken) UIFacade::Navigate(section);
            if (callback) callback(taken);
        };
    };
    if (type == OfferType::Sponkler)
        return screens->offer.PromptSponklersOfferSequence(leadTo(Section::SponklerCharacters));

    const int sponklers = int(progress->Collectables()->UnlockedSponklers().size());
    return screens->offer.PromptIdleBonusOfferSequence(sponklers, progress->Idle()->CurrentStreak(),
                                                       leadTo(Section::SponklerIdleBonus));
}

}  // namespace Brennik::Tolvik
