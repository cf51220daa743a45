/*
 * Steers a simple rig. One component keeps two points at the outer ends of a changing set of
 * objects, and the other matches its virtual cameras to an angle by name, to switch them or to
 * give them something to follow.
 */
#include "stage/camera/camera_controller.h"

#include "engine/render/camera.h"

namespace Brennik::Tolvik {

REGISTER(CameraTargetGroup)
REGISTER(CameraController)

void CameraTargetGroup::OnUpdate() {
    // Destroyed objects compare equal to null, and have to go before their positions are read.
    std::erase(poi, nullptr);
    if (poi.empty()) return;
    // With a single object left, both points stay where they last were. Only x follows: objects at
    // -3, 1 and 4 put the points at -3 and 4, with the height and depth from `OnCreate`.
    if (poi.size() >= 2) {
        const auto [left, right] = std::ranges::minmax(poi, {}, [](Ref<Object> point) { return point->Position().x; });
        positions[0].x = left->Position().x;
        positions[1].x = right->Position().x;
    }
    target1->SetPosition(positions[0]);
    target2->SetPosition(positions[1]);
}

void CameraTargetGroup::RemoveTarget(const std::vector<Ref<Object>>& targets) {
    for (const Ref<Object>& target : targets) {
        // Takes out one entry for each object named, so one that was added twice needs removing
        // twice.
        if (const auto found = std::ranges::find(poi, target); found != poi.end()) poi.erase(found);
    }
}

Ref<Camera> CameraController::GetCamera() const { return brain->OutputCamera(); }

void CameraController::SetActiveCamera(CameraAngle angle) {
    // An angle that no camera is named after switches them all off, whereas `AssignTarget` throws
    // for it.
    for (const Ref<VirtualCamera>& camera : virtualCameras) camera->Owner()->SetActive(camera->Name() == NameOf(angle));
}

void CameraController::AssignTarget(CameraAngle angle, Ref<Object> follow, Ref<Object> lookAt) {
    const Ref<VirtualCamera> camera = FindAngle(virtualCameras, NameOf(angle));
    camera->SetFollow(follow);
    camera->SetLookAt(lookAt);
}

float CameraController::GetTransitionTime(CameraAngle from, CameraAngle to) const {
    return TransitionTime(*brain, NameOf(from), NameOf(to));
}

bool CameraController::IsTargetRightOfViewport(Ref<Object> target) const {
    constexpr float margin = 2;
    const Vec3 corner = GetCamera()->ViewportToWorld({0, 0, brain->Owner()->Position().z});
    return target->Position().x > corner.x + margin;
}

}  // namespace Brennik::Tolvik
