#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/geometry.h"

/// The rigid-body solver in plain numbers. It knows nothing of scenes, and is the only code that sees Bullet.
namespace Brennik::Engine::Dynamics {

/// One solid piece of a body.
struct Part {
    Solid solid;
    Pose pose;  // in the body's frame
    float friction = 0.0f;
    float bounce = 0.0f;
    uint32_t layerBit = 0;
    uint32_t hitsLayers = 0;
    Collider* collider = nullptr;

    bool operator==(const Part&) const = default;
};

/// How a free body moves, and what acts on it in the coming step.
struct Motion {
    Vec3 velocity{0.0f};
    Vec3 spin{0.0f};  // radians per second
    Vec3 acceleration{0.0f};
    Vec3 angularImpulse{0.0f};
    float maxSpin = 0.0f;
    bool isAsleep = false;
};

/// Two parts that touched in the last step.
struct Touch {
    Collider* first = nullptr;
    Collider* second = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // from the second to the first
    float impulse = 0.0f;
};

/// A body in the solver for as long as it lives. With no mass it goes only where it is put, and shoves the others.
class Body {
public:
    Body();
    ~Body();

    /// Cheap when nothing has changed.
    void Build(std::span<const Part> parts, float mass);
    void Teleport(const Pose& pose);
    /// Moves a massless body, so that it carries and bats what it touches. The move took it that many `steps`.
    void Carry(const Pose& pose, float steps);
    /// Wakes it unless the motion is asleep, in which case only a neighbour will.
    void SetMotion(const Motion& motion);
    void Sleep();
    Motion GetMotion() const;
    Pose GetPose() const;
    /// In its own frame.
    Vec3 CenterOfMass() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

/// Advances every body and lists what touches.
void Step(float seconds, std::vector<Touch>& touches);

/// How the first shape must move to leave the second: the distance is negative. None if they are apart.
std::optional<Separation> Penetration(const Solid& first, const Pose& firstPose, const Solid& second,
                                      const Pose& secondPose);

}  // namespace Brennik::Engine::Dynamics
