#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Where the gameplay camera looks before the fight, and how soon it turns to the duellists.
class IEntryModeCameraSetting {
public:
    virtual ~IEntryModeCameraSetting() = default;

    /// Seconds after the draw.
    virtual float SwitchToGameplayDelay() const = 0;
    /// A point in the world for each camera target.
    virtual std::vector<Vec3> PoiPreDuelOffset() const = 0;
};

/// Beside an entry mode, whose first children are its spawn points: looks at each child plus its offset.
class EntryModeCameraSetting : public Component, public IEntryModeCameraSetting {
public:
    void OnValidate() override { offset.resize(object->ChildCount()); }
    void OnGizmosSelected() override;

    float SwitchToGameplayDelay() const override { return switchToGameplayDelay; }
    std::vector<Vec3> PoiPreDuelOffset() const override;

private:
    float switchToGameplayDelay = 0;
    std::vector<Vec3> offset;

    REFLECT(EntryModeCameraSetting, Component, switchToGameplayDelay, offset)
};

/// Looks at the two usual spots.
class EntryModeCameraSettingStub final : public IEntryModeCameraSetting {
public:
    static const EntryModeCameraSettingStub& Instance();

    float SwitchToGameplayDelay() const override { return 0; }
    std::vector<Vec3> PoiPreDuelOffset() const override { return {{-3.14f, 0, 0}, {3.14f, 0, 0}}; }
};

}  // namespace Brennik::Tolvik
