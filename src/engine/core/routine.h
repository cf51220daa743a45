#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace Brennik::Engine {

class RunningRoutine;

/// A lazy coroutine: nothing runs until it is started (`Component::Start`) or awaited by another routine. It outlives
/// the call that made it, so it takes its arguments by value. A routine that is a method of a `Tracked` ends when
/// that object dies, whoever runs it. An empty `Routine{}` ends at once.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        promise_type() = default;
        template <class Self, class... Args>
            requires std::is_convertible_v<Self*, const Tracked*>
        explicit promise_type(Self& self, Args&...) : selfLife(LifeOf(&self)) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        Life selfLife = Life::Endless();
        RunningRoutine* run = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr exception;
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine();

    explicit operator bool() const { return bool(frame); }

    // Awaiting runs it to its end inside the awaiting routine; if it never waits, that costs no frame.
    bool await_ready() const noexcept { return !frame || frame.done(); }
    void await_suspend(Frame parent) const noexcept;
    void await_resume() const;

private:
    friend class RunningRoutine;
    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};

/// The routine of a coroutine lambda, with the lambda's captures kept alive for as long as it runs.
Routine WithCaptures(std::function<Routine()> body);

/// What a routine waits for: `co_await Seconds(2)`.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, Seconds, RealSeconds, Condition, FixedStep, EndOfFrame };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(Routine::Frame frame) const noexcept;
    void await_resume() const noexcept {}
};

Wait NextFrame();
/// Scaled game time, and at least until the next frame.
Wait Seconds(float seconds);
/// Goes on while the game is paused.
Wait RealSeconds(float seconds);
/// Asks at once, then every frame.
Wait Until(std::function<bool()> condition);
/// Resumes after the next physics step.
Wait FixedStep();
/// Resumes after layout, destruction and drawing.
Wait EndOfFrame();

/// A started routine. Awaiting it waits until it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<RunningRoutine> run) : run(run) {}

    bool IsRunning() const { return bool(run); }
    /// Harmless when it has ended. Stopped from inside its own step, a routine runs on to its next wait.
    void Stop() const;
    Wait operator co_await() const;

private:
    Ref<RunningRoutine> run;
};

/// Runs routines, which end with it. Every component has one.
class RoutineGroup {
public:
    RoutineGroup() = default;
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;
    ~RoutineGroup() { StopAll(); }

    /// Runs the first step before it returns. An exception that leaves the routine is logged and ends it.
    RoutineHandle Start(Routine routine);
    void StopAll();

private:
    std::vector<RoutineHandle> started;
};

/// The frame loop's side: each resumes the routines whose wait has passed, in the order in which they were started.
namespace Routines {
void ResumeAfterUpdate();
void ResumeAfterFixedStep();
void ResumeAtEndOfFrame();
}  // namespace Routines

}  // namespace Brennik::Engine
