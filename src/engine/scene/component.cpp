/*
 * Passes a changed switch on to `Lifecycle` once the component has an owner, and refuses routines
 * that nothing would later stop.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value && object) Lifecycle::Refresh(*this);
}

RoutineHandle Component::Start(Routine routine) {
    if (!object->IsActive() || lifecycle.dying) return {};
    return routines.Start(std::move(routine));
}

}  // namespace Brennik::Engine
