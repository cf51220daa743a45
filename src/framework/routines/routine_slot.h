#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Holds at most one running routine: starting another stops the one before.
class RoutineSlot : public Tracked {
public:
    void Replace(Component& host, Routine routine);
    void Stop();
    bool IsRunning() const { return handle.IsRunning(); }

private:
    RoutineHandle handle;
    unsigned generation = 0;
};

}  // namespace Brennik::Tolvik
