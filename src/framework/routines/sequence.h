#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/core/routine.h"

namespace Brennik::Tolvik {

/// A queue of routines that run one after another. Copies share the queue.
class Sequence {
public:
    static Routine Callback(std::function<void()> action);
    /// In game time.
    static Routine Wait(float seconds);
    /// Ends as soon as anything is held, even if it was held before.
    static Routine WaitForInput();
    static Routine Condition(std::function<bool()> test);

    void Push(Routine step) { queue->push_back(std::move(step)); }
    /// Runs and consumes the steps, those pushed on the way too.
    Routine Process() const { return Drain(queue); }

private:
    using Queue = std::deque<Routine>;

    static Routine Drain(std::shared_ptr<Queue> queue);

    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
};

/// Writes a `Sequence` as one chain of calls.
class SequenceBuilder {
public:
    SequenceBuilder& Routine(Engine::Routine routine) {
        sequencer.Push(std::move(routine));
        return *this;
    }
    SequenceBuilder& Callback(std::function<void()> callback) {
        return Routine(Sequence::Callback(std::move(callback)));
    }
    SequenceBuilder& Wait(float seconds) { return Routine(Sequence::Wait(seconds)); }
    SequenceBuilder& WaitForInput() { return Routine(Sequence::WaitForInput()); }
    SequenceBuilder& WaitForCondition(std::function<bool()> condition) {
        return Routine(Sequence::Condition(std::move(condition)));
    }
    Sequence Build() const { return sequencer; }

private:
    Sequence sequencer;
};

}  // namespace Brennik::Tolvik
