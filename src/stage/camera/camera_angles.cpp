/*
 * Looks up a rig's virtual cameras, and the times of the blends between them, by exact name.
 */
#include "stage/camera/camera_angles.h"

namespace Brennik::Tolvik {

REGISTER(VirtualCameraContainer)

const std::vector<Ref<VirtualCamera>>& VirtualCameraContainer::VirtualCameras() {
    // Only direct children count. The list is kept even when it is empty, so a camera added later
    // goes unnoticed.
    if (!virtualCameras) {
        virtualCameras.emplace();
        for (const Ref<Object>& child : object->Children()) {
            if (const auto camera = child->GetComponent<VirtualCamera>()) virtualCameras->push_back(camera);
        }
    }
    return *virtualCameras;
}

Ref<VirtualCamera> FindAngle(std::span<const Ref<VirtualCamera>> cameras, const std::string& angle) {
    for (const Ref<VirtualCamera>& camera : cameras) {
        if (camera->Name() == angle) return camera;
    }
    throw std::invalid_argument("Could not find camera angle " + angle);
}

float TransitionTime(const CameraBrain& brain, std::string_view from, std::string_view to) {
    for (const CameraBlend& blend : brain.Blends()) {
        // Direction matters: a blend from one angle to another says nothing of the way back.
        if (blend.from == from && blend.to == to) return blend.time;
    }
    return 0;
}

}  // namespace Brennik::Tolvik
