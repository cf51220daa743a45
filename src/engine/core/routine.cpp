/*
 * Runs coroutines as routines spread over frames. RoutineGroup::Start wraps a Routine in a
 * RunningRoutine, adds it to one process-wide list and steps it to its first wait; the Resume
 * passes then step those whose wait is due. A co_await resumes nothing itself: it records a wait
 * or a child in the RunningRoutine, and the loop in Step acts on that. Stopping ends a routine's
 * life at once, but its frames go only when it is not stepping.
 */
#include "engine/core/routine.h"

#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Brennik::Engine {

/// A started routine with the chain of children that it awaits. It resumes them from a loop, not from each other, so
/// that no run of children that never wait can exhaust the stack.
class RunningRoutine : public Tracked {
public:
    explicit RunningRoutine(Routine routine) : root(std::move(routine)), current(root.frame) {
        current.promise().run = this;
    }

    // The awaiting frame is already suspended here, so control falls back to Step, whose loop
    // resumes the child next because no wait was set.
    void Enter(Routine::Frame child) {
        child.promise().run = this;
        child.promise().parent = current;
        current = child;
    }

    void BeginWait(const Wait& next) {
        wait = &next;
        kind = next.kind;
        // Even a wait of 0 seconds begun in frame 7 is not due before frame 8.
        firstFrame = Time::FrameCount() + 1;
        // The slack keeps a wait of a whole number of frames from taking one more through rounding.
        deadline = (kind == Wait::Kind::Seconds ? Time::PreciseNow() : Time::PreciseRealNow()) + next.seconds - 1e-5;
    }

    void Step() {
        wait = nullptr;
        stepping = true;
        while (!wait && current) {
            if (!DropOrphans()) break;
            current.resume();
            // A finished child hands over to its parent, whose await_resume rethrows what the
            // child threw; the root has no parent, which ends the loop.
            if (current.done()) current = current.promise().parent;
        }
        stepping = false;
        if (const std::exception_ptr exception = root.frame.promise().exception) {
            Log::Guarded("a routine", [&] { std::rethrow_exception(exception); });
        }
        if (!current || IsStopped()) Stop();
    }

    void Stop() {
        GetLife().End();
        // While stepping, the running code or condition lies in these frames, so destroying them
        // is left to the Stop at the end of Step or ConditionHolds.
        if (!stepping) root = {};
    }

    bool IsStopped() const { return !GetLife().IsAlive(); }
    bool CanBeFreed() const { return IsStopped() && !stepping; }

    struct Clocks {
        int frame = Time::FrameCount();
        double now = Time::PreciseNow();
        double realNow = Time::PreciseRealNow();
    };

    bool IsDueAfterUpdate(const Clocks& clocks) {
        if (clocks.frame < firstFrame) return false;
        switch (kind) {
            case Wait::Kind::NextFrame: return true;
            case Wait::Kind::Seconds: return clocks.now >= deadline;
            case Wait::Kind::RealSeconds: return clocks.realNow >= deadline;
            case Wait::Kind::Condition: return ConditionHolds();
            default: return false;
        }
    }

    bool WaitsFor(Wait::Kind awaited) const { return kind == awaited; }

private:
    /// Leaves the frames of objects that have died, and all they await. False when that leaves nothing.
    bool DropOrphans() {
        // Goes on to the root even after a hit, so the outermost dead frame decides: where A
        // awaits B and B awaits C, a dead B makes A current whether or not C lives.
        for (Routine::Frame frame = current; frame; frame = frame.promise().parent) {
            if (!frame.promise().selfLife.IsAlive()) current = frame.promise().parent;
        }
        return bool(current);
    }

    bool ConditionHolds() {
        const Routine::Frame waiting = current;
        // The condition of a dropped frame may reach into a dead object, so it is not asked; true
        // lets Step go on with the parent or end the routine.
        if (!DropOrphans() || current != waiting) return true;
        stepping = true;
        bool holds = false;
        bool asked = false;
        Log::Guarded("a routine's condition", [&] {
            holds = wait->condition();
            asked = true;
        });
        stepping = false;
        if (!asked || IsStopped()) Stop();
        return holds && !IsStopped();
    }

    Routine root;
    Routine::Frame current;
    const Wait* wait = nullptr;  // lies in the waiting frame
    Wait::Kind kind = Wait::Kind::NextFrame;
    int firstFrame = 0;
    double deadline = 0;
    bool stepping = false;
};

namespace {

// Never destroyed, because a static may stop its routines as the process ends.
std::vector<std::unique_ptr<RunningRoutine>>& Running() {
    static auto* running = new std::vector<std::unique_ptr<RunningRoutine>>;
    return *running;
}

template <class IsDue>
void ResumeThose(IsDue isDue) {
    auto& running = Running();
    // The count is taken first, so a routine started during the pass is left for a later one; an
    // index survives a reallocation of the list, where an iterator would not.
    for (size_t i = 0, count = running.size(); i < count; ++i) {
        RunningRoutine& run = *running[i];
        if (!run.IsStopped() && isDue(run)) run.Step();
    }
}

}  // namespace

Routine::~Routine() {
    if (frame) frame.destroy();
}

void Routine::await_suspend(Frame parent) const noexcept { parent.promise().run->Enter(frame); }

void Routine::await_resume() const {
    if (frame && frame.promise().exception) std::rethrow_exception(frame.promise().exception);
}

// The lambda's own coroutine reaches its captures through the closure, which lies in this frame as
// body.
Routine WithCaptures(std::function<Routine()> body) { co_await body(); }

void Wait::await_suspend(Routine::Frame frame) const noexcept { frame.promise().run->BeginWait(*this); }

Wait NextFrame() { return {}; }
Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds > 0 ? seconds : 0}; }
Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds > 0 ? seconds : 0}; }
Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }
Wait FixedStep() { return {Wait::Kind::FixedStep}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

void RoutineHandle::Stop() const {
    if (run) run->Stop();
}

Wait RoutineHandle::operator co_await() const {
    return Until([run = run] { return !run; });
}

RoutineHandle RoutineGroup::Start(Routine routine) {
    if (!routine) return {};
    std::erase_if(started, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    RunningRoutine& run = *Running().emplace_back(std::make_unique<RunningRoutine>(std::move(routine)));
    // Listed and copied out before the first step, which may start more routines in this group and
    // reallocate started, or stop them all.
    const RoutineHandle handle = started.emplace_back(&run);
    run.Step();
    return handle;
}

void RoutineGroup::StopAll() {
    // The list is emptied first, because destroying a frame runs destructors that may start or
    // stop routines in this group.
    for (const RoutineHandle& handle : std::exchange(started, {})) handle.Stop();
}

void Routines::ResumeAfterUpdate() {
    const RunningRoutine::Clocks clocks;
    ResumeThose([&](RunningRoutine& run) { return run.IsDueAfterUpdate(clocks); });
}

void Routines::ResumeAfterFixedStep() {
    ResumeThose([](RunningRoutine& run) { return run.WaitsFor(Wait::Kind::FixedStep); });
}

void Routines::ResumeAtEndOfFrame() {
    ResumeThose([](RunningRoutine& run) { return run.WaitsFor(Wait::Kind::EndOfFrame); });
    std::erase_if(Running(), [](const auto& run) { return run->CanBeFreed(); });
}

}  // namespace Brennik::Engine
