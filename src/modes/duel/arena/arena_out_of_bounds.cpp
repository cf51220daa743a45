/*
 * Sizes the boundary box from its presets or the object's scale, and draws it while selected.
 */
#include "modes/duel/arena/arena_out_of_bounds.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(ArenaOutOfBounds)

Bounds ArenaOutOfBounds::GetBounds() const {
    const auto size = [](RestrictionBounds preset, float custom) {
        // Custom is 0 and the presets follow it: Three is 1 and gives 3, Seventeen is 15 and gives
        // 17.
        return preset == RestrictionBounds::Custom ? custom : float(int(preset) + 2);
    };
    const Vec3 scale = object->LocalScale();
    return Bounds::FromSize(object->Position() + Axis::Up * 2.0f,
                            {size(width, scale.x), scale.y * 4, size(depth, scale.z)});
}

void ArenaOutOfBounds::OnGizmosSelected() {
    Gizmos::SetColor(Name() == "Bounce Back Boundary" ? Color::Cyan : Color::Green);
    Gizmos::WireCube(GetBounds().center, GetBounds().Size());
}

}  // namespace Brennik::Tolvik
