#pragma once

#include <optional>

#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Engine {
class Image;
class Label;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

class SpriteResourceLibraryAsset;
class WeaponItem;

/// A weapon's picture and name, which pop in and leave again.
class GameplayWeaponPresenterView final : public AbstractPresenterView {
public:
    Routine PresentWeaponSequence(Ref<WeaponItem> weapon);

private:
    void OnViewCreated() override;
    Routine ShowWeapon(Ref<WeaponItem> item);
    Routine HideWeapon();

    Ref<Label> weaponInfo;
    Ref<SpriteResourceLibraryAsset> spriteLibrary;
    Ref<Image> weaponImage;

    std::optional<VisibilityGroup> weaponInfoContainer;

    REFLECT(GameplayWeaponPresenterView, AbstractPresenterView, weaponInfo, spriteLibrary, weaponImage)
};

/// Shows the player, before a game, which weapon it is played with.
class GameplayWeaponPresenter final : public AbstractPresenter<GameplayWeaponPresenterView, GameplayActions> {
public:
    GameplayWeaponPresenter() { QuickAttachView(); }

    void SetWeapon(Ref<WeaponItem> value) { weapon = value; }
    Routine PresentWeaponSequence() { return view ? view->PresentWeaponSequence(weapon) : Routine(); }

private:
    Ref<WeaponItem> weapon;
};

}  // namespace Brennik::Tolvik
