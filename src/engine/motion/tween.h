#pragma once

#include <functional>

#include "engine/core/routine.h"
#include "engine/motion/ease.h"
#include "engine/scene/object.h"

namespace Brennik::Engine {

struct RunningTween;

ENUMERATION(LoopType, Restart, Yoyo)

/// A handle to a short movement that runs by itself, after the frame's routines, until it ends or its target dies.
/// Unless told otherwise it runs once, in scaled time, with `Ease::OutQuad`. Everything is harmless once it has ended.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(Ref<RunningTween> run) : run(run) {}

    Tween SetEase(Ease ease) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// Each way of a yoyo counts as one.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Goes on while the game is paused.
    Tween InRealTime(bool real = true) const;
    /// Not called when the tween is killed or its target dies.
    Tween OnComplete(std::function<void()> callback) const;
    /// The same, and only while `receiver` lives: for a callback that captures something other than the target.
    Tween OnComplete(Ref<Tracked> receiver, std::function<void()> callback) const;

    bool IsRunning() const;
    /// Stops where it is; a shake or a punch returns to rest.
    void Kill() const;
    /// Jumps to the end, and calls back.
    void Complete() const;
    /// Waits until it has ended, in whatever way.
    Wait operator co_await() const;

private:
    Ref<RunningTween> run;
};

/// Calls `apply` with the eased progress from 0 to 1 each frame, while `target` lives.
Tween TweenProgress(Ref<Tracked> target, float duration, std::function<void(float)> apply);
Tween TweenValue(Ref<Tracked> target, float from, float to, float duration, std::function<void(float)> apply);

// These start from wherever the object is at their first step.
Tween TweenScale(Ref<Object> object, Vec3 to, float duration);
Tween TweenPosition(Ref<Object> object, Vec3 to, float duration);
Tween TweenLocalPosition(Ref<Object> object, Vec3 to, float duration);
Tween TweenLocalY(Ref<Object> object, float to, float duration);
Tween TweenLocalRotation(Ref<Object> object, Quat to, float duration);

void KillTweens(Ref<Tracked> target);
bool IsTweening(Ref<Tracked> target);

struct ShakeSettings {
    float strength = 1;
    int vibrato = 10;       // swings a second
    float randomness = 90;  // degrees by which a swing may stray from straight back
    bool snapping = false;  // to whole units
    bool fadeOut = true;
};

// Shakes and punches lie on top of the local pose, for drawing and the fixed steps alone. Any number may overlap, with
// each other and with whatever else places the object, and it still ends at rest.

/// In the local x-y plane.
Tween ShakePosition(Ref<Object> object, float duration, ShakeSettings settings = {});
/// Out by `punch`, then to and fro ever less. `elasticity` is how far it swings past the rest pose, from 0 to 1.
Tween PunchPosition(Ref<Object> object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Ref<Object> object, Vec3 degrees, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Ref<Object> object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace Brennik::Engine
