#pragma once

#include "engine/core/routine.h"
#include "engine/device/input.h"

namespace Brennik::Tolvik {

/// A step of a flow that runs at most once and can be skipped beforehand. It is resolved either way.
class AbstractFlowSequence : public Tracked {
public:
    Routine Run();
    void Skip() { isSkipped = true; }

protected:
    virtual void Resolve() {}
    virtual Routine Sequence() = 0;

private:
    bool isCompleted = false;
    bool isSkipped = false;
};

/// Waits a few seconds at most for a key, or for anything to be held.
class WaitForPlayerInputSequence final : public AbstractFlowSequence {
public:
    explicit WaitForPlayerInputSequence(Key key = Key::None) : key(key) {}

private:
    Routine Sequence() override;

    Key key;
};

}  // namespace Brennik::Tolvik
