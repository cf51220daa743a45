#pragma once

#include "props/markers.h"

// Small movers for targets and scenery, which need no action player.
namespace Brennik::Tolvik {

/// Moves and scales an object along two curves, whenever a clip or a button asks.
class AnimateTransform : public Component {
public:
    void OnCreate() override;

    void Animate();
    void AnimateLocalPosition() { Play(true, false); }
    void AnimateLocalScale() { Play(false, true); }
    bool InAnimation() const { return InPositionAnimation() || InScaleAnimation(); }
    bool InPositionAnimation() const { return moving.IsRunning(); }
    bool InScaleAnimation() const { return scaling.IsRunning(); }

private:
    void Play(bool position, bool scale);
    Routine Follow(Curve curve, float duration, Vec3 origin, Vec3 strength, void (Object::*set)(Vec3));

    Ref<Object> target;  // its own object, unless given
    bool animatePosition = false;
    Curve positionCurve;
    float positionDuration = 0;
    Vec3 positionStrenght = Axis::Up;
    bool animateScale = false;
    Curve scaleCurve;
    float scaleDuration = 0;
    Vec3 scaleStrenght{1};

    Vec3 positionOrigin;
    Vec3 scaleOrigin;
    RoutineHandle moving;
    RoutineHandle scaling;

    REFLECT(AnimateTransform, Component, target, animatePosition, positionCurve, positionDuration, positionStrenght,
            animateScale, scaleCurve, scaleDuration, scaleStrenght)
};

ENUMERATION(SineMotion, Position, Rotation, Both, None)

/// Sways or turns its object to and fro while it is `active`.
class SineWaveMotion : public Component {
public:
    void OnEnable() override { origin = object->LocalPosition(); }
    void OnUpdate() override;
    void OnGizmosSelected() override;

    void SetSwaying(bool value) { active = value; }
    /// Stops it, at its parent's origin.
    void Restore();
    /// It sways about this point of the world.
    Vec3 Origin() const { return origin; }
    void SetOrigin(Vec3 value) { origin = value; }

private:
    bool Does(SineMotion kind) const { return motion == kind || motion == SineMotion::Both; }

    SineMotion motion = SineMotion::None;
    float strenght = 1;
    float frequency = 1;
    Vec3 position = Axis::Up;
    Vec3 rotation = Axis::Up;  // degrees a frame, at the most
    bool active = false;

    Vec3 origin;

    REFLECT(SineWaveMotion, Component, motion, strenght, frequency, position, rotation, active)
};

/// Lets its object drift from where it starts, along a curve.
class FloatingTargetBehaviour : public TargetBehaviour {
public:
    void OnStart() override { origin = object->Position(); }
    void OnUpdate() override;

private:
    Curve curve;
    Vec3 size;
    float speed = 1;

    Vec3 origin;
    float progress = 0;

    REFLECT(FloatingTargetBehaviour, Component, curve, size, speed)
};

}  // namespace Brennik::Tolvik
