/*
 * Plays sound and particles, then shows the product's picture, holds it for a skippable wait and
 * hides it, while the presenter keeps the view visible around the whole sequence.
 */
#include "menus/shop/shop_reward.h"

#include "menus/shop/shop_tile.h"
#include "platform/audio/game_audio.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

Routine ShopRewardView::PromptSequence(Ref<ShopProduct> product) {
    GameAudio::StarbarReward();
    UIParticleEvents::TriggerEffect(UIParticleEffect::NewSponkler);
    co_await reward->ShowSequence(sprites->Get(ProductToSpriteKey(*product)));
    co_await SkippableWait(2);
    co_await reward->HideSequence();
}

Routine ShopRewardPresenter::PromptSequence(Ref<ShopProduct> product) {
    Visibility(true);
    if (view) co_await view->PromptSequence(product);
    Visibility(false);
}

REGISTER(ShopRewardView)

}  // namespace Brennik::Tolvik
