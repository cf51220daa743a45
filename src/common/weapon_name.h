#pragma once

#include <array>

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

// Saves hold these numbers; sound keys and terms hold the names.
ENUMERATION(WeaponName, Crossbow, Flintlock, KOGun, Launcher, Minigun, Revolver, Shotgun, Silencer, SniperRifle, Wand)
ENUMERATION(WeaponSkin, Default, Dark, Gold, Space, Toy, Wood, Fish)

namespace WeaponSkins {
/// The skins that the game offers.
inline constexpr std::array Available{WeaponSkin::Default, WeaponSkin::Dark, WeaponSkin::Gold, WeaponSkin::Space};
}  // namespace WeaponSkins

}  // namespace Brennik::Tolvik
