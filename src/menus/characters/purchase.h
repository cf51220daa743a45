#pragma once

#include <optional>
#include <string>

#include "common/sponkler.h"
#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class ConsumableProgressData;
class SponklerCharacterProgressHandler;

Ref<Sprite> GetCharacterSprite(const SpriteResourceLibraryAsset& portraits, Sponkler sponkler, ColorMode colorMode);

/// Pays for a random character that the player lacks, who is still to be unlocked. When the coins are short it makes an
/// offer or opens the shop instead.
std::optional<Sponkler> PurchaseRandomSponkler(ConsumableProgressData& consumables,
                                               const SponklerCharacterProgressHandler& roster);
/// Makes it owned and selected.
void UnlockSponkler(SponklerCharacterProgressHandler& roster, Sponkler sponkler);
/// Celebrates a new character until the player taps.
Routine ShowNewSponklerSequence(Ref<Sprite> portrait);

/// A screen that shows characters and sells a random one.
class AbstractSponklersView : public AbstractPresenterView {
public:
    Ref<Sprite> GetCharacterSprite(Sponkler sponkler, ColorMode colorMode) const;
    void UpdatePurchaseButton(const SponklerCharacterProgressHandler& roster);

private:
    Ref<SpriteResourceLibraryAsset> spriteLibrary;
    Ref<Label> sponklerPriceTag;
    Ref<Button> purchaseSponklerButton;

    REFLECT(AbstractSponklersView, AbstractPresenterView, spriteLibrary, sponklerPriceTag, purchaseSponklerButton)
};

}  // namespace Brennik::Tolvik
