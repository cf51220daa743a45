#pragma once

#include "stage/camera/sponkler_camera.h"

namespace Brennik::Tolvik {

ENUMERATION(DuelCameraAngle, Gameplay, Establishing, Winner, Loser, TutorialIntro, TutorialCelebration)
ENUMERATION(DuelCameraDataType, Default, Establishing, Looser = 3, CelebrationDefault = 3, CelebrationMax)

struct DuelCameraDataItem {
    DuelCameraDataType type = DuelCameraDataType::Default;
    float duration = 0;

    REFLECT_RECORD(type, duration)
};

/// How long the duel's shots last.
class DuelCameraData : public Asset {
public:
    /// That of the first item of the type, or 0.
    float GetDuration(DuelCameraDataType type);

private:
    std::optional<std::vector<DuelCameraDataItem>> data;

    REFLECT(DuelCameraData, Asset, data)
};

/// The rig that films duels and the tutorial.
class DuelCamera : public SponklerCamera<DuelCameraAngle> {
public:
    Ref<TargetGroup> GetTargetGroup(DuelCameraAngle angle) const override;
    void AddTarget(DuelCameraAngle angle, const std::vector<Ref<Object>>& targets) override;
    /// Frames the winner with room on the side that it faces.
    void SetWinnerCameraValues(Ref<Object> target);
    float GetDuration(DuelCameraDataType type);

private:
    Ref<TargetGroup> establishingGroup;
    Ref<TargetGroup> gameplayGroup;
    Ref<DuelCameraData> data;
    DuelCameraData dataStub;

    REFLECT(DuelCamera, Component, establishingGroup, gameplayGroup, data)
};

}  // namespace Brennik::Tolvik
