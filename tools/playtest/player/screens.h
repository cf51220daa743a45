#pragma once

#include "engine/core/probe.h"
#include "playtest/player/hands.h"

namespace Brennik::Playtest {

/// Makes one tap towards the next thing to play, or back to the main menu: through prompts, dialogs and pickers, and
/// out of result screens. It buys nothing, and leaves the main menu alone.
void GetPastScreen(const Probe& screen, Hands& hands);

}  // namespace Brennik::Playtest
