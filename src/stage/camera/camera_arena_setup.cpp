/*
 * Gives the cameras an arena's box, viewpoints and targets, either from its template or from
 * objects built in code. Both kinds hand the box to their targets once, as they are set up, so a
 * later change of it doesn't reach them.
 */
#include "stage/camera/camera_arena_setup.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(CameraBounds)
REGISTER(CameraArenaSetup)

Bounds CameraBounds::GetBounds() const {
    // Indexed by the mode's number, so the order must follow the enumeration: `Sixteen` is 3 and
    // gives 16 by 6 by 6, centred at height 3 so that it starts at 0. `Custom` and numbers without
    // a name return before the lookup.
    static constexpr Vec3 presetSizes[]{{0, 0, 0},  {6, 6, 6},   {10, 6, 6},  {16, 6, 6},
                                        {24, 6, 6}, {50, 6, 30}, {100, 6, 40}};
    if (mode == ArenaBounds::Custom || !IsNamed(mode)) return {object->Position(), object->LocalScale()};
    const Vec3 size = presetSizes[int(mode)];
    return Bounds::FromSize({0, size.y / 2, 0}, size);
}

void CameraBounds::OnGizmosSelected() {
    const Bounds bounds = GetBounds();
    Gizmos::SetColor(Name() == "Arena Bounds" ? Color::Magenta : Color::Green);
    Gizmos::WireCube(bounds.center, bounds.Size());
}

void ICameraArenaSetup::SetEntryModePositionOffset(const std::vector<Vec3>& points) const {
    // Goes by the targets, not the points, so spare points are ignored.
    for (size_t i = 0; i < GameplayPoi().size(); ++i) {
        GameplayPoi()[i]->SetEntryModePositionOffset(i < points.size() ? points[i] : Vec3());
    }
}

void CameraArenaSetup::OnCreate() {
    for (const Ref<CameraTarget>& target : gameplayPoi) target->SetBounds(ArenaBounds());
}

// The left side comes first in both lists. The targets, 3.14 from the middle, lie within the box,
// which reaches 8 to each side; the establishing points, at 10, lie outside.
CameraArenaSetupStub::CameraArenaSetupStub() : parent(Object::Create("Camera Arena Setup Stub")) {
    for (const float side : {-1.0f, 1.0f}) {
        const Ref<Object> point = Object::Create("Camera Arena Setup Stub: Establishing Shot Poi", parent);
        point->SetPosition({10 * side, 1.45f, 0});
        establishingShotPoi.push_back(point);

        const auto target =
            Object::Create("Camera Arena Setup Stub: Full Shot Poi", parent)->AddComponent<CameraTarget>();
        target->Owner()->SetPosition({3.14f * side, 0, 0});
        target->SetBounds(ArenaBounds());
        gameplayPoi.push_back(target);
    }
}

}  // namespace Brennik::Tolvik
