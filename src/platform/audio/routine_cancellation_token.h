#pragma once

namespace Brennik::Tolvik {

/// Counts a group of routines in and out, and asks them all to stop early.
class RoutineCancellationToken {
public:
    void RoutineStart() { ++numInit; }
    void RoutineFinish() { ++numFinished; }
    void Cancel() { cancel = true; }

    /// Never, before a routine has started.
    bool IsFinished() const { return numInit > 0 && numFinished >= numInit; }
    int FinishedTokens() const { return numFinished; }
    bool IsCanceled() const { return cancel; }

private:
    int numInit = 0;
    int numFinished = 0;
    bool cancel = false;
};

}  // namespace Brennik::Tolvik
