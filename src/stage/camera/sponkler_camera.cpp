/*
 * Gathers the rig's cameras and shake sources once, at creation, and registers the rig as the
 * shake service. Shots change by priority alone: the wanted camera gets 1 and the others 0. The
 * derived rig passes in the angle's name and records the angle only if a camera matched.
 */
#include "stage/camera/sponkler_camera.h"

#include "engine/render/camera.h"

namespace Brennik::Tolvik {

void CameraRig::OnCreate() {
    brain = GetInChildren<CameraBrain>();
    if (const auto container = GetInChildren<VirtualCameraContainer>()) virtualCameras = container->VirtualCameras();
    shakeSources = GetAllInChildren<CameraShakeSource>();
    CameraShakeLocator::SetService(this);
}

Ref<Camera> CameraRig::GetCamera() const { return brain ? brain->OutputCamera() : nullptr; }

void CameraRig::Shake(CameraShakeType type) {
    for (const Ref<CameraShakeSource>& source : shakeSources) {
        if (source->Type() == type) source->GenerateImpulse();
    }
}

bool CameraRig::Prefer(std::string_view name) {
    bool found = false;
    // The loop goes on after a match, because the cameras behind it must be lowered too.
    for (const Ref<VirtualCamera>& camera : virtualCameras) {
        if (camera->Name() == name) {
            camera->SetPriority(1);
            found = true;
        } else if (camera->Owner()->IsActive()) {
            camera->SetPriority(0);
        }
    }
    return found;
}

}  // namespace Brennik::Tolvik
