/*
 * Keeps the one shared set of render settings and puts its defaults back in the Reset phase.
 */
#include "engine/render/render_settings.h"

#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

const PhaseHook resetHook{Phase::Reset, [] { RenderSettings::Current() = {}; }};

}  // namespace

RenderSettings& RenderSettings::Current() {
    static RenderSettings current;
    return current;
}

}  // namespace Brennik::Engine
