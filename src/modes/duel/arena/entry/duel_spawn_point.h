#pragma once

#include "modes/duel/arena/entry/entry_actions.h"

namespace Brennik::Tolvik {

/// Where one duellist starts, with the entry actions at and below it.
class DuelSpawnPoint : public Component {
public:
    void OnCreate() override { actions = GetAllInChildren<IEntryModeAction>(); }
    void OnGizmosSelected() override;

    Vec3 Position() const { return object->Position(); }
    Quat Rotation() const { return object->Rotation(); }
    void SetPlayer(Ref<Character> character);
    void ExecuteSchedule(EntryModeSchedule schedule);

private:
    std::vector<Ref<IEntryModeAction>> actions;

    REFLECT(DuelSpawnPoint, Component)
};

}  // namespace Brennik::Tolvik
