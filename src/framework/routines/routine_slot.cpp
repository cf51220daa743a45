#include "framework/routines/routine_slot.h"

namespace Brennik::Tolvik {

void RoutineSlot::Replace(Component& host, Routine routine) {
    Stop();
    // The first step runs before its handle is known, and may itself fill, stop or destroy this slot.
    const Life life = GetLife();
    const unsigned own = generation;
    const RoutineHandle started = host.Start(std::move(routine));
    if (!life.IsAlive()) return;
    if (generation == own) {
        handle = started;
    } else {
        started.Stop();
    }
}

void RoutineSlot::Stop() {
    ++generation;
    handle.Stop();
}

}  // namespace Brennik::Tolvik
