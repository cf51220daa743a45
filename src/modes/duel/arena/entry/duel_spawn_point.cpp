/*
 * Passes a duellist on to the spawn point's entry actions, then runs those due at a given moment.
 * The duellist must be set first, since the actions work on it.
 */
#include "modes/duel/arena/entry/duel_spawn_point.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(DuelSpawnPoint)

void DuelSpawnPoint::SetPlayer(Ref<Character> character) {
    for (const Ref<IEntryModeAction>& action : actions) action->SetCharacter(character);
}

void DuelSpawnPoint::ExecuteSchedule(EntryModeSchedule schedule) {
    for (const Ref<IEntryModeAction>& action : actions) {
        // Several actions for one moment run in the order they were found.
        if (action->Scheduled() == schedule) action->Execute();
    }
}

void DuelSpawnPoint::OnGizmosSelected() {
    Gizmos::SetColor(Color::Yellow);
    Gizmos::Sphere(Position(), 0.1f);
    Gizmos::SetColor(Color::Yellow.WithAlpha(0.4f));
    Gizmos::Cube(Position(), {1, 0.1f, 1});
}

}  // namespace Brennik::Tolvik
