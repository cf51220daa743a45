#pragma once

#include "engine/camera/camera_brain.h"

namespace Brennik::Tolvik {

/// The parent of a rig's virtual cameras.
class VirtualCameraContainer : public Component {
public:
    /// Gathered at the first call.
    const std::vector<Ref<VirtualCamera>>& VirtualCameras();

private:
    std::optional<std::vector<Ref<VirtualCamera>>> virtualCameras;
};

/// The camera that is named like the angle. Throws `std::invalid_argument` when there is none.
Ref<VirtualCamera> FindAngle(std::span<const Ref<VirtualCamera>> cameras, const std::string& angle);
/// The time of the first blend that names exactly these two angles, or 0.
float TransitionTime(const CameraBrain& brain, std::string_view from, std::string_view to);

}  // namespace Brennik::Tolvik
