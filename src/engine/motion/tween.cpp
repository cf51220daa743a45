/*
 * Runs timed movements, all kept in one list that is stepped once a frame. A function such as
 * `TweenScale` adds an entry and returns a handle, whose setters change that entry in place. Each
 * step turns elapsed time into eased progress, which goes to the entry's `apply`. Shakes and
 * punches have swings instead: their progress is only stored, and a later phase turns it into an
 * offset on the pose. Ended entries leave the list after the step.
 */
#include "engine/motion/tween.h"

#include "engine/motion/displacements.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {

struct RunningTween : Tracked {
    Ref<Tracked> target;
    float duration = 0;
    std::function<void(float)> apply;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    Event<> completed;

    // A shake or a punch: the offsets that it passes at even times, from rest to rest.
    std::vector<Vec3> swings;
    PosePart part = PosePart::Position;
    bool snapping = false;

    // Counts the delay too, so `Advance` subtracts it again.
    double elapsed = 0;
    float progress = 0;
    bool ended = false;

    // A dead target ends the tween as well, but without `completed`.
    bool IsRunning() const { return !ended && target; }

    void Advance() {
        elapsed += realTime ? Time::RealDelta() : Time::Delta();
        // Nothing is applied during the delay, so `TweenFrom` hasn't read its start value yet
        // either.
        if (elapsed < delay) return;
        // The slack keeps rounding from adding a frame to a duration of whole frames.
        const double cycles = (elapsed - delay) / duration;
        // The duration is tested first, because `cycles` means nothing when it is 0. With a delay
        // of 0.2, a duration of 0.5 and 3 loops, 1.45 seconds make 2.5 cycles, which seeks cycle 2
        // at 0.5; at 1.7 seconds it finishes.
        if (duration <= 0 || (loops != Tween::Forever && cycles + 1e-5 >= loops)) return Finish();
        Seek(int(cycles), float(cycles - std::floor(cycles)));
    }

    void Finish() {
        // Set before anything is called, so that a callback which completes or kills this tween
        // again does nothing.
        ended = true;
        // The last cycle decides where it rests: a yoyo of 2 loops ends in cycle 1, which runs
        // backwards, and so at its start. Forever is -1 and counts as a single cycle here.
        Seek(std::max(loops, 1) - 1, 1);
        completed();
    }

    void Seek(int cycle, float t) {
        if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
        progress = curve ? curve->Evaluate(t) : Eased(ease, t);
        if (apply) apply(progress);
    }

    // Spreads the progress evenly over the strokes between neighbouring swings. With 11 swings,
    // 0.25 gives 2.5: halfway from swing 2 to swing 3. At 1 the index is held at 9, so that its
    // neighbour exists, and the stroke ends on swing 10, at rest.
    Vec3 Swing() const {
        const float along = Clamp01(progress) * float(swings.size() - 1);
        const size_t index = std::min(size_t(along), swings.size() - 2);
        const Ease stroke = index == 0 ? Ease::OutSine : Ease::InOutSine;
        const Vec3 offset = Lerp(swings[index], swings[index + 1], Eased(stroke, along - float(index)));
        return snapping ? glm::round(offset) : offset;
    }
};

namespace {

// Held by pointer, so that a callback which starts another tween may grow the list without moving
// the one being stepped.
std::vector<std::unique_ptr<RunningTween>> tweens;
Displacements displacements;
RandomStream shakeRandom;

void StepTweens() {
    // By index and no further than now: callbacks start more tweens, which begin in the next frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        RunningTween& tween = *tweens[i];
        if (tween.IsRunning()) Log::Guarded("a tween", [&] { tween.Advance(); });
    }
    // Only here do entries leave during play, after the walk, so callbacks can end any tween
    // without shifting the indices.
    std::erase_if(tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

void Displace() {
    for (const auto& tween : tweens) {
        if (tween->IsRunning() && !tween->swings.empty()) {
            displacements.Add(tween->target.As<Object>(), tween->part, tween->Swing());
        }
    }
}

const PhaseHook step{Phase::Tweens, StepTweens};
// Swings are laid on after layout and lifted after the next frame's fixed steps. So the picture and the physics get
// them, while game code and layouts only ever meet the rest pose.
const PhaseHook displace{Phase::Audio, Displace};
const PhaseHook lift{Phase::Interpolation, [] { displacements.Lift(); }};

// Drops every tween without calling `completed`.
const PhaseHook reset{Phase::Reset, [] {
                          tweens.clear();
                          displacements = {};
                          shakeRandom = RandomStream();
                      }};

RunningTween& Begin(Ref<Tracked> target, float duration) {
    RunningTween& tween = *tweens.emplace_back(std::make_unique<RunningTween>());
    tween.target = target;
    tween.duration = duration;
    return tween;
}

/// `place` gets the value that `read` gave at the first step, and the progress.
template <class Value, class Place>
Tween TweenFrom(Ref<Object> object, float duration, Value (Object::*read)() const, Place place) {
    return TweenProgress(object, duration, [=, from = std::optional<Value>()](float t) mutable {
        // Read at the first call, and so after any delay. Later cycles keep the value, so a
        // restart jumps back to the same start.
        if (!from) from = (*object.*read)();
        place(*from, t);
    });
}

// At 10 a second, half a second has 5 strokes. The least is 2, which leaves one swing between the
// two rests and keeps `Punch` from dividing by 0.
int SwingCount(float duration, int vibrato) { return std::max(2, TruncateToInt(float(vibrato) * duration)); }

RunningTween& BeginSwings(Ref<Object> object, PosePart part, float duration, std::vector<Vec3> swings) {
    RunningTween& tween = Begin(object, duration);
    // `Swing` eases each stroke itself; the usual OutQuad on top would rush the first ones and
    // drag out the last.
    tween.ease = Ease::Linear;
    tween.part = part;
    tween.swings = std::move(swings);
    return tween;
}

// The first and last swings stay zero, which is rest. Those between alternate in direction and
// shrink with the square of what is left: 5 strokes at full elasticity reach 1, -0.5625, 0.25 and
// -0.0625 times `punch`. With an elasticity of 0, every second swing stops at rest.
Tween Punch(Ref<Object> object, PosePart part, Vec3 punch, float duration, int vibrato, float elasticity) {
    const int count = SwingCount(duration, vibrato);
    std::vector<Vec3> swings(count + 1);
    for (int i = 1; i < count; ++i) {
        const float left = 1 - float(i - 1) / float(count - 1);
        swings[i] = punch * left * left * (i % 2 == 1 ? 1 : -Clamp01(elasticity));
    }
    return Tween(&BeginSwings(object, part, duration, std::move(swings)));
}

}  // namespace

// Like the other setters, it changes the shared entry and returns a handle to the same one, so
// calls can be chained; an empty handle ignores them.
Tween Tween::SetEase(Ease ease) const {
    if (run) run->ease = ease;
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    if (run) run->curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (run) run->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (run) {
        run->loops = count;
        run->loopType = type;
    }
    return *this;
}

Tween Tween::InRealTime(bool real) const {
    if (run) run->realTime = real;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    // The target stands in as the receiver.
    return run ? OnComplete(run->target, std::move(callback)) : *this;
}

Tween Tween::OnComplete(Ref<Tracked> receiver, std::function<void()> callback) const {
    if (run && receiver && callback) run->completed.Add(receiver.Get(), std::move(callback));
    return *this;
}

bool Tween::IsRunning() const { return run && run->IsRunning(); }

void Tween::Kill() const {
    // Only marks it; the next `StepTweens` removes it. That makes it fit to call from within a
    // tween's callback.
    if (IsRunning()) run->ended = true;
}

void Tween::Complete() const {
    // Applies the end and calls back before it returns, even if the delay isn't over.
    if (IsRunning()) run->Finish();
}

Wait Tween::operator co_await() const {
    // The condition keeps its own copy of the handle, so the awaited one needn't outlive this
    // call.
    return Until([tween = *this] { return !tween.IsRunning(); });
}

Tween TweenProgress(Ref<Tracked> target, float duration, std::function<void(float)> apply) {
    RunningTween& tween = Begin(target, duration);
    tween.apply = std::move(apply);
    return Tween(&tween);
}

Tween TweenValue(Ref<Tracked> target, float from, float to, float duration, std::function<void(float)> apply) {
    return TweenProgress(target, duration, [=, apply = std::move(apply)](float t) { apply(std::lerp(from, to, t)); });
}

Tween TweenScale(Ref<Object> object, Vec3 to, float duration) {
    return TweenFrom(object, duration, &Object::LocalScale,
                     [=](Vec3 from, float t) { object->SetLocalScale(glm::mix(from, to, t)); });
}

Tween TweenPosition(Ref<Object> object, Vec3 to, float duration) {
    return TweenFrom(object, duration, &Object::Position,
                     [=](Vec3 from, float t) { object->SetPosition(glm::mix(from, to, t)); });
}

Tween TweenLocalPosition(Ref<Object> object, Vec3 to, float duration) {
    return TweenFrom(object, duration, &Object::LocalPosition,
                     [=](Vec3 from, float t) { object->SetLocalPosition(glm::mix(from, to, t)); });
}

Tween TweenLocalY(Ref<Object> object, float to, float duration) {
    return TweenFrom(object, duration, &Object::LocalPosition, [=](Vec3 from, float t) {
        // Read afresh at each step, so that something else can move the object in x and z
        // meanwhile.
        const Vec3 now = object->LocalPosition();
        object->SetLocalPosition({now.x, std::lerp(from.y, to, t), now.z});
    });
}

Tween TweenLocalRotation(Ref<Object> object, Quat to, float duration) {
    // Slerp takes the shorter way round, so a target 270 degrees away is reached by turning 90 the
    // other way.
    return TweenFrom(object, duration, &Object::LocalRotation,
                     [=](Quat from, float t) { object->SetLocalRotation(glm::slerp(from, to, t)); });
}

// Ends delayed tweens, shakes and punches too, and calls no `completed`.
void KillTweens(Ref<Tracked> target) {
    for (const auto& tween : tweens) {
        if (tween->IsRunning() && tween->target == target) tween->ended = true;
    }
}

bool IsTweening(Ref<Tracked> target) {
    return std::ranges::any_of(tweens,
                               [&](const auto& tween) { return tween->IsRunning() && tween->target == target; });
}

Tween ShakePosition(Ref<Object> object, float duration, ShakeSettings settings) {
    const int count = SwingCount(duration, settings.vibrato);
    std::vector<Vec3> swings(count + 1);
    float degrees = shakeRandom.Range(0.0f, 360.0f);
    for (int i = 1; i < count; ++i) {
        // With a strength of 2 and 5 strokes, the fading swings reach 2, 1.6, 1.2 and 0.8.
        const float reach = settings.strength * (settings.fadeOut ? 1 - float(i - 1) / float(count) : 1);
        swings[i] = AngleAxis(degrees, Axis::Forward) * Axis::Right * reach;
        // With a randomness of 90, the next swing points between 90 and 270 degrees on from this
        // one.
        degrees += 180 + shakeRandom.Range(-settings.randomness, settings.randomness);
    }
    RunningTween& tween = BeginSwings(object, PosePart::Position, duration, std::move(swings));
    tween.snapping = settings.snapping;
    return Tween(&tween);
}

Tween PunchPosition(Ref<Object> object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(object, PosePart::Position, punch, duration, vibrato, elasticity);
}

// The swings are Euler angles, and `Swing` mixes them as plain numbers, not as quaternions.
Tween PunchRotation(Ref<Object> object, Vec3 degrees, float duration, int vibrato, float elasticity) {
    return Punch(object, PosePart::Rotation, degrees, duration, vibrato, elasticity);
}

Tween PunchScale(Ref<Object> object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(object, PosePart::Scale, punch, duration, vibrato, elasticity);
}

}  // namespace Brennik::Engine
