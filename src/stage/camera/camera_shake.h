#pragma once

#include "engine/camera/impulse_source.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

ENUMERATION(CameraShakeType, Default, Light, Medium, Heavy)

/// Shakes whichever camera rig is on the screen.
class ICameraShakeService {
public:
    virtual ~ICameraShakeService() = default;
    virtual void Shake(CameraShakeType type) = 0;
};

/// The service while there is no rig.
class CameraShakeStub final : public ICameraShakeService {
public:
    void Shake(CameraShakeType) override {}
};

/// Gives the newest rig, or the stub once that is gone. Ask again for each shake.
using CameraShakeLocator = Locator<ICameraShakeService, CameraShakeStub>;

/// A rig's shake of one strength.
class CameraShakeSource : public ImpulseSource {
public:
    CameraShakeType Type() const { return type; }

private:
    CameraShakeType type = CameraShakeType::Default;

    REFLECT(CameraShakeSource, ImpulseSource, type)
};

}  // namespace Brennik::Tolvik
