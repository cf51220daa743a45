#pragma once

#include "stage/camera/camera_target.h"

namespace Brennik::Tolvik {

/// The box that an arena's camera targets stay in.
class CameraBounds : public Component {
public:
    /// A preset stands on the ground at the world's origin; `Custom` reaches as far as its object's scale.
    NESTED_ENUMERATION(ArenaBounds, Custom, Six, Ten, Sixteen, TwentyFour, Fifty, Infinite)

    void OnGizmosSelected() override;

    Bounds GetBounds() const;

private:
    ArenaBounds mode = ArenaBounds::Custom;

    REFLECT(CameraBounds, Component, mode)
};

/// What the cameras need to know of one arena.
class ICameraArenaSetup {
public:
    virtual ~ICameraArenaSetup() = default;

    virtual Bounds ArenaBounds() const = 0;
    virtual const std::vector<Ref<Object>>& EstablishingShotPoi() const = 0;
    /// The first two follow the duellists.
    virtual const std::vector<Ref<CameraTarget>>& GameplayPoi() const = 0;
    virtual void Cleanup() {}

    /// Parks each gameplay target at its point, or at the origin when there are too few.
    void SetEntryModePositionOffset(const std::vector<Vec3>& points) const;
};

/// The camera set-up that an arena's template gives.
class CameraArenaSetup : public Component, public ICameraArenaSetup {
public:
    void OnCreate() override;

    Bounds ArenaBounds() const override { return arenaBounds->GetBounds(); }
    const std::vector<Ref<Object>>& EstablishingShotPoi() const override { return establishingShotPoi; }
    const std::vector<Ref<CameraTarget>>& GameplayPoi() const override { return gameplayPoi; }

private:
    Ref<CameraBounds> arenaBounds;
    std::vector<Ref<Object>> establishingShotPoi;
    std::vector<Ref<CameraTarget>> gameplayPoi;

    REFLECT(CameraArenaSetup, Component, arenaBounds, establishingShotPoi, gameplayPoi)
};

/// The set-up of an arena that gives none. It makes its own objects, and `Cleanup` destroys them.
class CameraArenaSetupStub final : public Tracked, public ICameraArenaSetup {
public:
    CameraArenaSetupStub();

    Bounds ArenaBounds() const override { return Bounds::FromSize({0, 3, 0}, {16, 6, 6}); }
    const std::vector<Ref<Object>>& EstablishingShotPoi() const override { return establishingShotPoi; }
    const std::vector<Ref<CameraTarget>>& GameplayPoi() const override { return gameplayPoi; }
    void Cleanup() override { Destroy(parent); }

private:
    std::vector<Ref<Object>> establishingShotPoi;
    std::vector<Ref<CameraTarget>> gameplayPoi;
    Ref<Object> parent;
};

}  // namespace Brennik::Tolvik
