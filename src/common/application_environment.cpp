/*
 * Holds the one mode of the run, `Auto` until it is set and again after a reset.
 */
#include "common/application_environment.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Brennik::Tolvik::ApplicationEnvironment {

namespace {

EnvironmentMode mode = EnvironmentMode::Auto;

const PhaseHook reset{Phase::Reset, [] { mode = EnvironmentMode::Auto; }};

void WarnUnlessFull() {
    if (mode != EnvironmentMode::Full) Log::Warning("The application is running in {} mode", mode);
}

}  // namespace

EnvironmentMode Mode() { return mode; }

void SetMode(EnvironmentMode value) {
    mode = value;
    WarnUnlessFull();
}

bool InMode(EnvironmentMode value) {
    // Asking warns as well, even when the answer is yes: `InMode` with `Auto` in `Auto` mode.
    // `Mode` stays silent.
    WarnUnlessFull();
    return mode == value;
}

}  // namespace Brennik::Tolvik::ApplicationEnvironment
