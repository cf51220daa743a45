/*
 * Keeps the camera's target group in step with what is in play. Targets join with radius 0, and
 * those with a `DynamicTargetRadius` are also listed, so that every third frame `OnUpdate` can
 * copy their current radius into the group. There is one group, so the angle is ignored
 * throughout.
 */
#include "modes/skillshot/skeet_camera.h"

#include "modes/skillshot/missions/mission_safe_area.h"
#include "stage/camera/camera_target.h"

namespace Brennik::Tolvik {

REGISTER(SkeetCamera)

void SkeetCamera::OnUpdate() {
    if (Time::FrameCount() % 3 != 0) return;
    // Clearing the group forgets its targets too.
    std::erase_if(dynamicTargets, [this](const Ref<DynamicTargetRadius>& dynamic) {
        // An entry is dropped once its component is gone or its owner has left the group, so the
        // loop below sets radii on members only.
        return !dynamic || std::ranges::none_of(gameplayGroup->Members(), [&](const TargetGroup::Member& member) {
            return member.target == dynamic->Owner();
        });
    });
    for (const Ref<DynamicTargetRadius>& dynamic : dynamicTargets)
        gameplayGroup->SetRadius(dynamic->Owner(), dynamic->Radius());
}

void SkeetCamera::AddTarget(SkeetCameraAngle, const std::vector<Ref<Object>>& targets) {
    for (const Ref<Object>& target : targets) {
        if (const Ref<DynamicTargetRadius> dynamic = target->GetComponent<DynamicTargetRadius>())
            dynamicTargets.push_back(dynamic);
        gameplayGroup->AddMember(target, 1, 0);
    }
}

void SkeetCamera::RemoveTarget(SkeetCameraAngle, const std::vector<Ref<Object>>& targets) {
    for (const Ref<Object>& target : targets) {
        // Entries whose component is gone are dropped first, which keeps `Owner()` from being
        // called on them.
        std::erase_if(dynamicTargets,
                      [&](const Ref<DynamicTargetRadius>& dynamic) { return !dynamic || dynamic->Owner() == target; });
        gameplayGroup->RemoveMember(target);
    }
}

void SkeetCamera::AddTargets(SkeetCameraAngle, const std::vector<Ref<CameraTarget>>& targets) {
    for (const Ref<CameraTarget>& target : targets) gameplayGroup->AddMember(target->Owner(), 1, 0);
}

}  // namespace Brennik::Tolvik
