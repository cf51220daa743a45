/*
 * Adds each offset to the position of the child with the same index, giving the camera its world
 * points, and draws those points as gizmos while the object is selected.
 */
#include "modes/duel/arena/entry/entry_mode_camera_setting.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(EntryModeCameraSetting)

std::vector<Vec3> EntryModeCameraSetting::PoiPreDuelOffset() const {
    std::vector<Vec3> targets = offset;
    for (int i = 0; i < std::ssize(targets); ++i) targets[i] += object->Child(i)->Position();
    return targets;
}

void EntryModeCameraSetting::OnGizmosSelected() {
    const std::vector<Vec3> targets = PoiPreDuelOffset();
    for (size_t i = 0; i < targets.size(); ++i) {
        // Drawn back along the offset, so the line joins the point to its child.
        Gizmos::Ray(targets[i], -offset[i]);
        Gizmos::Sphere(targets[i], 0.1f);
    }
}

const EntryModeCameraSettingStub& EntryModeCameraSettingStub::Instance() {
    static const EntryModeCameraSettingStub stub;
    return stub;
}

}  // namespace Brennik::Tolvik
