#pragma once

#include "framework/presentation/presenter.h"
#include "menus/rewards/reward_widgets.h"
#include "progression/shop/shop_service.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The picture of a product that the player has just been given.
class ShopRewardView final : public AbstractPresenterView {
public:
    Routine PromptSequence(Ref<ShopProduct> product);

private:
    Ref<ImageRewardWidget> reward;
    Ref<SpriteResourceLibraryAsset> sprites;

    REFLECT(ShopRewardView, AbstractPresenterView, reward, sprites)
};

/// Shows a gift for a moment, or until a tap.
class ShopRewardPresenter final : public AbstractPresenter<ShopRewardView, ShopActions> {
public:
    ShopRewardPresenter() { QuickAttachView(); }

    void Prompt(Ref<ShopProduct> product) { Sequence(PromptSequence(product)); }
    Routine PromptSequence(Ref<ShopProduct> product);
};

}  // namespace Brennik::Tolvik
