#pragma once

#include "stage/pose/pose_controllable.h"

namespace Brennik::Tolvik {

/// Gives the barrel from which a target is chosen.
class IPoseTargetSelectorSource {
public:
    virtual ~IPoseTargetSelectorSource() = default;
    virtual Ref<Object> PoseTargetSource() const = 0;
};

/// Gives the object whose forward axis is the viewing direction.
class IPoseTargetSelectorProjector {
public:
    virtual ~IPoseTargetSelectorProjector() = default;
    virtual Ref<Object> PoseTargetProjector() const = 0;
};

/// Stands for whichever of its targets the barrel most nearly points at on the screen. When that one goes, the aim
/// stays where it was until another is chosen.
class PoseTargetSelector final : public Tracked, public IPoseControllable {
public:
    explicit PoseTargetSelector(Ref<IPoseTargetSelectorSource> source = {},
                                Ref<IPoseTargetSelectorProjector> projector = {});

    void SetSource(Ref<IPoseTargetSelectorSource> value) { source = value->PoseTargetSource(); }
    void SetProjector(Ref<IPoseTargetSelectorProjector> value) { projector = value->PoseTargetProjector(); }
    void AddTarget(Ref<IPoseControllable> target);
    void RemoveTarget(Ref<IPoseControllable> target);
    void ClearTargets();
    void CalculateTarget();

    Vec3 Position() const override { return Selected().Position(); }
    Quat FrameRotation() const override { return Selected().FrameRotation(); }
    void SetFrameRotation(Quat rotation) override { Selected().SetFrameRotation(rotation); }
    Quat Rotation() const override { return Selected().Rotation(); }
    void SetRotation(Quat rotation) override { Selected().SetRotation(rotation); }

private:
    bool IsActive() const { return source && projector && !targets.empty(); }
    IPoseControllable& Selected() const { return selected ? *selected : stub; }

    std::vector<Ref<IPoseControllable>> targets;
    Ref<IPoseControllable> selected;
    mutable PoseControllableStub stub;  // trails the selected target, to take its place
    Ref<Object> source;
    Ref<Object> projector;
};

}  // namespace Brennik::Tolvik
