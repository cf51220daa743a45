/*
 * Gathers what modules report: each `ProbeSource` constructor registers a function, and `Take`
 * runs them all over one fresh probe.
 */
#include "engine/core/probe.h"

namespace Brennik::Engine {
namespace {

std::vector<void (*)(Probe&)>& Sources() {
    // Built on first use, so sources may register during static initialisation in any order.
    static std::vector<void (*)(Probe&)> sources;
    return sources;
}

}  // namespace

ProbeSource::ProbeSource(void (*report)(Probe&)) { Sources().push_back(report); }

Probe Probe::Take() {
    Probe probe;
    for (const auto report : Sources()) report(probe);
    return probe;
}

}  // namespace Brennik::Engine
