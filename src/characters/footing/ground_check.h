#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Brennik::Engine {
struct RayHit;
}

namespace Brennik::Tolvik {

class JellyParticleMagnet;

/// Knows whether a character has ground under its feet.
class IGroundCheck {
public:
    virtual ~IGroundCheck() = default;

    /// Raised with the ground's height on a landing, and with false and 0 when the ground is lost.
    Event<bool, float> OnGrounded;

    /// The ground right under the root, if any. With `applyMode`, finding it counts as standing, without an event.
    virtual std::optional<Vec3> ManualGroundCheck(bool applyMode) = 0;
    /// Forgets the ground, without an event, and looks again after this time.
    virtual void DisableFor(float timeInSeconds) = 0;
    /// Switches the scheduled checks.
    virtual void SetEnabled(bool value) = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual Vec3 LastStandPosition() const = 0;
    virtual void Check() = 0;
    /// Whether a point lies on the ground under the feet.
    virtual bool Near(Vec3 pos) const = 0;
};

/// Casts a short ray down from between the feet, a few times a second.
class GroundCheck : public Component, public IGroundCheck {
public:
    std::optional<Vec3> ManualGroundCheck(bool applyMode) override;
    void DisableFor(float timeInSeconds) override;
    void SetEnabled(bool value) override;
    bool IsEnabled() const override { return isChecking; }
    bool IsGrounded() const override { return isGrounded; }
    Vec3 LastStandPosition() const override { return lastStandPosition; }
    void Check() override;
    bool Near(Vec3 pos) const override;

    /// Where the ray starts.
    Vec3 Position() const { return StancePosition() + offset; }
    Vec3 StancePosition() const;

    void OnCreate() override;
    void OnEnable() override { isGrounded = false; }
    void OnDisable() override { DisableFor(0); }
    void OnUpdate() override;
    void OnGizmos() override;

private:
    std::optional<RayHit> CastFrom(Vec3 origin) const;

    Vec3 offset{0, 0.15f, 0};
    LayerMask mask;
    float maxDistance = 0.25f;

    Ref<JellyParticleMagnet> leftFoot;
    Ref<JellyParticleMagnet> rightFoot;
    bool isChecking = false;
    bool isGrounded = false;
    float cooldownTime = 0;
    Vec3 lastStandPosition;
    Ref<Object> lastStandTransform;

    REFLECT(GroundCheck, Component, offset, mask, maxDistance)
};

}  // namespace Brennik::Tolvik
