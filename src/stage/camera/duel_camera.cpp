/*
 * Chooses the target group for an angle, shifts the winner's shot by facing and looks up how long
 * shots last. A duration request passes from the rig to its data asset. Each of the two fills in
 * what it lacks on first use and keeps it, so the warnings aren't repeated.
 */
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

REGISTER(DuelCameraData)
REGISTER(DuelCamera)

float DuelCameraData::GetDuration(DuelCameraDataType type) {
    if (!data) {
        data.emplace(1);
        Log::Warning("Data list is null. Assigning a default value.");
    }
    // `Looser` and `CelebrationDefault` are both 3, so they find the same item.
    const auto item = std::ranges::find(*data, type, &DuelCameraDataItem::type);
    return item == data->end() ? 0 : item->duration;
}

Ref<TargetGroup> DuelCamera::GetTargetGroup(DuelCameraAngle angle) const {
    // All other angles share one group, so clearing the targets of `Winner` also empties
    // `Gameplay`.
    return angle == DuelCameraAngle::Establishing ? establishingGroup : gameplayGroup;
}

void DuelCamera::AddTarget(DuelCameraAngle angle, const std::vector<Ref<Object>>& targets) {
    const float radius = angle == DuelCameraAngle::Gameplay ? 1 : 0;
    for (const Ref<Object>& target : targets) GetTargetGroup(angle)->AddMember(target, 1, radius);
}

void DuelCamera::SetWinnerCameraValues(Ref<Object> target) {
    const bool facesRight = target->Forward().x >= 0;
    if (Composer* composer = GetComposer(DuelCameraAngle::Winner))
        composer->screen.x = facesRight ? 1.0f / 3 : 2.0f / 3;
    if (Transposer* transposer = GetTransposer(DuelCameraAngle::Winner)) transposer->offset.x = facesRight ? 2 : -2;
    FocusTarget(DuelCameraAngle::Winner, target);
}

float DuelCamera::GetDuration(DuelCameraDataType type) {
    if (!data) {
        // The stub starts without a list too, so every type then lasts 0.
        data = &dataStub;
        Log::Warning("Camera Data asset is null. Assigned a stub.");
    }
    return data->GetDuration(type);
}

}  // namespace Brennik::Tolvik
