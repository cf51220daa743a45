#pragma once

#include "common/weapon_name.h"
#include "engine/canvas/label.h"
#include "framework/pools/component_pool.h"
#include "menus/items/item_widget.h"
#include "ui/dialogue/hints/hint.h"

namespace Brennik::Tolvik {

ENUMERATION(GunState, Locked, Unlocked)

/// The weapons that are shown but can't be had yet.
constexpr bool IsUpcoming(WeaponName weapon) { return weapon == WeaponName::Minigun || weapon == WeaponName::Wand; }

/// One weapon's tile, with its name plate.
class GunWidget final : public LockableItemWidget {
public:
    WeaponName GetWeaponName() const { return weaponName; }
    void SetData(WeaponName weapon, Ref<Sprite> sprite);
    GunState State() const { return gunState; }
    void SetState(GunState newState);
    /// A bubble beside the tile for a moment, in place of its last.
    void ShowHint(const std::string& text);
    void OnGunPressed() { OnGunClicked(this); }

    void OnWidgetParentVisibilityChanged(bool) override { unlockHint.Hide(); }

    Event<Ref<GunWidget>> OnGunClicked;

private:
    Ref<Label> namePlateText;
    Ref<Image> background;
    Color unlockedBackground;
    Color lockedBackground;

    WeaponName weaponName{};
    GunState gunState = GunState::Locked;
    HintHandle unlockHint;

    REFLECT(GunWidget, LockableItemWidget, namePlateText, background, unlockedBackground, lockedBackground)
};

/// Lends the guns screen its tiles.
class GunWidgetPool final : public Pools::ComponentPool<GunWidget> {};

}  // namespace Brennik::Tolvik
