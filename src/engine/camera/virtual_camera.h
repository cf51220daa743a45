#pragma once

#include "engine/camera/target_group.h"

namespace Brennik::Engine {

/// Where a camera stands and how much it sees.
struct Shot {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 30;  // degrees, from bottom to top
};

// Every `damping` is the time in seconds to make up nineteen twentieths of a lag.

/// Keeps a camera at an offset from what it follows, along the world's axes.
struct Transposer {
    Vec3 offset{0, 0, -10};
    float damping = 0;

    REFLECT_RECORD(offset, damping)
};

/// Turns a camera so that what it looks at appears at a place on the screen.
struct Composer {
    Vec2 screen{0.5f, 0.5f};  // fractions from the bottom left
    Vec3 offset;              // from the target, along the world's axes
    float damping = 0;

    REFLECT_RECORD(screen, offset, damping)
};

/// Moves a camera, without turning it, as near as it can get with all of the followed `TargetGroup` in view.
struct Framing {
    Vec2 areaMin{0.05f, 0.05f};  // the part of the screen for the group, as fractions from the bottom left
    Vec2 areaMax{0.95f, 0.95f};
    Vec2 lean{0.5f, 0.5f};  // where the group lies along the axis on which it doesn't fill that area
    Vec3 offset;            // added to each member's position
    float padding = 0;      // added to each member's radius
    float minDistance = 1;
    float damping = 0;  // never lets a member off the screen

    REFLECT_RECORD(areaMin, areaMax, lean, offset, padding, minDistance, damping)
};

/// One way of filming the scene, which a `CameraBrain` may choose. It moves its own object; with no target, or a
/// destroyed one, that stays where it is.
class VirtualCamera : public Component {
public:
    /// The enabled ones, in the order in which they were enabled.
    static const std::vector<Ref<VirtualCamera>>& All();

    void OnEnable() override;
    void OnDisable() override;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    Ref<Object> Follow() const { return follow; }
    void SetFollow(Ref<Object> target) { follow = target; }
    Ref<Object> LookAt() const { return lookAt; }
    void SetLookAt(Ref<Object> target) { lookAt = target; }
    /// Null when it has no such stage.
    Transposer* GetTransposer() { return transposer ? &*transposer : nullptr; }
    Composer* GetComposer() { return composer ? &*composer : nullptr; }

    /// Moves on by one frame. After a frame without a call it starts on its target, with no lag.
    Shot Film(float aspect);

private:
    Shot CurrentShot(float aspect) const;
    /// Both are false when there is nothing to film.
    bool Place(Shot& shot, Vec2 slopes, bool snap) const;
    bool Aim(Shot& shot, Vec2 slopes, bool snap) const;

    int priority = 0;
    float fieldOfView = 30;
    float minAspect = 0;  // on a narrower screen the lens widens, to keep the width that it has at this one
    Ref<Object> follow;
    Ref<Object> lookAt;
    std::optional<Transposer> transposer;
    std::optional<Framing> framing;
    std::optional<Composer> composer;

    std::optional<int> lastFilmedFrame;

    REFLECT(VirtualCamera, Component, priority, fieldOfView, minAspect, follow, lookAt, transposer, framing, composer)
};

}  // namespace Brennik::Engine
