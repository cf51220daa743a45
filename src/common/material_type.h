#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

// clang-format off
/// The surface of something that is hit, which picks the sounds and the effects.
ENUMERATION(MaterialType,
    Default, Silent, Ceramic, Coin, Glass, Ground, Metal, MetalCan, Rubber, Wood, SoftObject, HardObject)
// clang-format on

/// What happens to a material, for its sound.
ENUMERATION(MaterialTypeAction, Hit, Shatter, Impact, Debris)

/// Something that knows what it is made of.
class IMaterialType {
public:
    virtual ~IMaterialType() = default;
    virtual MaterialType GetMaterialType() const = 0;
};

}  // namespace Brennik::Tolvik
