/*
 * Switches the range between its two surroundings: the group of the chosen mode is shown, the
 * other hidden.
 */
#include "modes/skillshot/skeet_arena.h"

namespace Brennik::Tolvik {

REGISTER(SkeetArena)

void SkeetArena::ChangeEnvironment(ArenaEnvironmentMode mode) {
    environmentMode = mode;
    groupInfinite->SetActive(mode == ArenaEnvironmentMode::Infinite);
    groupBackdrop->SetActive(mode == ArenaEnvironmentMode::Backdrop);
}

}  // namespace Brennik::Tolvik
