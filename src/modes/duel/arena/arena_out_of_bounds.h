#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The box that a duellist who was knocked out of it jumps back into.
class ArenaOutOfBounds : public Component {
public:
    // clang-format off
    /// A size in units; `Custom` takes the object's scale.
    NESTED_ENUMERATION(RestrictionBounds, Custom, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Eleven, Twelve,
        Thirteen, Fourteen, Fifteen, Sixteen, Seventeen)
    // clang-format on

    void OnGizmosSelected() override;

    /// Its middle is 2 above the object, and it is 4 times as tall as the object's scale.
    Bounds GetBounds() const;

private:
    RestrictionBounds depth = RestrictionBounds::Custom;
    RestrictionBounds width = RestrictionBounds::Custom;

    REFLECT(ArenaOutOfBounds, Component, depth, width)
};

}  // namespace Brennik::Tolvik
