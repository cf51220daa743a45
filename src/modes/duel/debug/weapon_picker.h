#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/presentation/presenter.h"
#include "ui/buttons/button_action.h"
#include "ui/views/presenter_view.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

ENUMERATION(DebugActions, None, Prev, Next, Select)

/// A button of a developer's panel.
class DebugButtonAction final : public AbstractButtonAction<DebugActions> {};

/// The panel that shows one weapon of an armory.
class DebugWeaponPresenterView final : public AbstractPresenterView {
public:
    void SetWeapon(Ref<WeaponItem> item);
    /// Goes round; a case that the armory lacks is followed by the first.
    Ref<WeaponCase> NextWeapon(Ref<WeaponCase> weaponCase) const;

private:
    Ref<Label> weaponText;
    Ref<Image> weaponImage;
    Ref<Armory> armory;

    REFLECT(DebugWeaponPresenterView, AbstractPresenterView, weaponText, weaponImage, armory)
};

/// Steps through the weapons for a developer.
class DebugWeaponPresenter final : public AbstractPresenter<DebugWeaponPresenterView, DebugActions> {
public:
    DebugWeaponPresenter() { QuickAttachView(); }

    void SelectWeaponCase(Ref<WeaponCase> weaponCase);
    void NextWeapon();

    Ref<WeaponCase> SelectedWeaponCase;
};

}  // namespace Brennik::Tolvik
