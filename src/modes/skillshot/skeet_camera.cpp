#include "modes/skillshot/skeet_camera.h"

#include "modes/skillshot/missions/mission_safe_area.h"
#include "stage/camera/camera_target.h"

namespace Brennik::Tolvik {

REGISTER(SkeetCamera)

void SkeetCamera::OnUpdate() {
    if (Time::FrameCount() % 3 != 0) return;
    for (const TargetGroup::Member& member : gameplayGroup->Members()) {
        const Ref<DynamicTargetRadius> dynamic = member.target->GetComponent<DynamicTargetRadius>();
        if (dynamic) gameplayGroup->SetRadius(member.target, dynamic->Radius());
    }
}

void SkeetCamera::AddTarget(SkeetCameraAngle, const std::vector<Ref<Object>>& targets) {
    for (const Ref<Object>& target : targets) gameplayGroup->AddMember(target, 1, 0);
}

void SkeetCamera::AddTargets(SkeetCameraAngle angle, const std::vector<Ref<CameraTarget>>& targets) {
    for (const Ref<CameraTarget>& target : targets) AddTarget(angle, {target->Owner()});
}

}  // namespace Brennik::Tolvik
