#pragma once

#include <array>

#include "engine/core/enumeration.h"
#include "engine/core/ref.h"

namespace Brennik::Engine {
class Sprite;
}

namespace Brennik::Tolvik {

// Saves and player records hold these numbers, so they never change.
// clang-format off
ENUMERATION(Sponkler, Any = -1,
    Default, LobsterJim, CarnivorousPlant, Chicken, Dragon, GardenGnome, GrimReaper, RedRidingHood, SirSwordfish,
    Skeleton, Suit, Zombie, Ant = 14, CaveLibrarian, Clown, Cthulhu, Knight, Mandalorian, Princess, Turtle, Viking, Witch)
// clang-format on

/// The playable characters.
namespace Sponklers {
const std::vector<Sponkler>& All();
Sponkler Random();
/// False for `Any` and for a number that names nobody.
bool IsPlayable(Sponkler sponkler);
}  // namespace Sponklers

ENUMERATION(ColorMode, Default, Gradient)

/// The ways to colour a character.
namespace ColorModes {
inline constexpr std::array All{ColorMode::Default, ColorMode::Gradient};
ColorMode Random();
ColorMode Next(ColorMode current);
}  // namespace ColorModes

/// The baked picture of a character.
Ref<Sprite> PortraitOf(Sponkler sponkler, ColorMode colorMode);

}  // namespace Brennik::Tolvik
