/*
 * Sells a random locked character and shows it off, with the price button that goes with the sale.
 * A purchase takes two calls in order: PurchaseRandomSponkler takes the coins and draws the
 * character, then UnlockSponkler enters it in the roster. ShowNewSponklerSequence is the
 * celebration and has no part in the payment.
 */
#include "menus/characters/purchase.h"

#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "progression/records/consumable_progress.h"
#include "progression/reward_service.h"
#include "progression/roster.h"
#include "progression/shop/shop_service.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

Ref<Sprite> GetCharacterSprite(const SpriteResourceLibraryAsset& portraits, Sponkler sponkler, ColorMode colorMode) {
    // Gradient alone adds a suffix to the key; other modes use the character's plain name.
    return portraits.Get(fmt::format("{}{}", sponkler, colorMode == ColorMode::Gradient ? "-Grad" : ""));
}

std::optional<Sponkler> PurchaseRandomSponkler(ConsumableProgressData& consumables,
                                               const SponklerCharacterProgressHandler& roster) {
    if (roster.Unlockable().empty()) return std::nullopt;
    const int price = roster.AccumulatedPrice();
    // The offer is answered through a callback, so this call returns empty without waiting for it.
    // Turning the offer down opens the coin shop; the purchase is not tried again here.
    if (!consumables.HaveEnough(ConsumableTypes::Coins, price)) {
        GameAudio::GeneralButtonClick();
        ShopLocator::Service()->PromptOffer(OfferEntrance::OutOfCoins, [](bool tookOffer) {
            if (!tookOffer) ShopLocator::Service()->Prompt(ShopSection::Coins, [](ShopActions) {});
        });
        return std::nullopt;
    }
    consumables.Consume(ConsumableTypes::Coins, price);
    GameAudio::ButtonBuySponkler();
    // There is a character to draw, because an empty list was ruled out before the coins were
    // taken.
    return roster.GetRandomUnlockable();
}

void UnlockSponkler(SponklerCharacterProgressHandler& roster, Sponkler sponkler) {
    Log::Info("Trying to unlock new Sponkler: {}", sponkler);
    roster.Unlock(sponkler);
}

Routine ShowNewSponklerSequence(Ref<Sprite> portrait) {
    UIParticleEvents::TriggerEffect(UIParticleEffect::NewSponkler);
    co_await RewardLocator::Service()->ShowImageRewardSequence(portrait);
}

Ref<Sprite> AbstractSponklersView::GetCharacterSprite(Sponkler sponkler, ColorMode colorMode) const {
    // The namespace is needed, since the plain name would find this member and not the free
    // function.
    return Tolvik::GetCharacterSprite(*spriteLibrary, sponkler, colorMode);
}

void AbstractSponklersView::UpdatePurchaseButton(const SponklerCharacterProgressHandler& roster) {
    using namespace GameLocalization;
    const bool isAvailable = !roster.Unlockable().empty();
    purchaseSponklerButton->SetInteractable(isAvailable);
    sponklerPriceTag->SetText(isAvailable ? fmt::format("{}{}{}", GetSpriteSymbol(SpriteSymbols::SponklerHat),
                                                        GetSpriteSymbol(SpriteSymbols::SponklerCoinSmall),
                                                        roster.AccumulatedPrice())
                                          : GetTranslation("Menu/Sponklers/Characters/AllOwned"));
}

}  // namespace Brennik::Tolvik
