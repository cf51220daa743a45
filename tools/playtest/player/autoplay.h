#pragma once

#include "playtest/player/aiming.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {

/// From now on a scripted player plays whatever game mode runs. It sees the scene, and acts only through touches.
void StartAutoplay(Session& session, const Skill& skill);
void StopAutoplay(Session& session);

}  // namespace Brennik::Playtest
