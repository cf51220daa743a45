#include "modes/duel/arena/entry/entry_mode.h"

#include "characters/character.h"
#include "common/event_hubs.h"
#include "modes/duel/arena/entry/entry_mode_props.h"
#include "modes/duel/arena/props/entry_mode_prop.h"

namespace Brennik::Tolvik {

void EntryModeDuel::OnValidate() {
    if (spawnPoints.empty()) spawnPoints = GetAllInChildren<DuelSpawnPoint>();
    if (spawnPoints.size() != 2) throw ContentError("an entry mode needs two spawn points, the player's first");
}

void EntryModeDuel::OnCreate() {
    modeProps = GetComponent<EntryModeProps>();
    // Those of its own arena: the last round's may not have been destroyed yet.
    if (const Ref<Object> obstacles = object->Root()->Find("Obstacles")) {
        for (const Ref<Object>& prop : obstacles->Children()) prop->SetActive(false);
    }
}

void EntryModeDuel::SetPlayers(std::vector<Ref<Character>> characters) {
    players = std::move(characters);
    for (size_t i = 0; i < players.size(); ++i) spawnPoints.at(i)->SetPlayer(players[i]);
}

const IEntryModeCameraSetting& EntryModeDuel::CameraOffset() const {
    if (const auto setting = GetComponent<IEntryModeCameraSetting>()) return *setting;
    return EntryModeCameraSettingStub::Instance();
}

Routine EntryModeDuel::Prepare() {
    for (size_t i = 0; i < players.size(); ++i) {
        players[i]->SetPosition(spawnPoints[i]->Position());
        players[i]->SetRotation(spawnPoints[i]->Rotation());
    }
    co_await EndOfFrame();
    if (modeProps) modeProps->Restore();
    ExecuteSchedule(EntryModeSchedule::Prepare);
    co_await NextFrame();
}

void EntryModeDuel::Enter() {
    if (modeProps) modeProps->Activate();
    ExecuteSchedule(EntryModeSchedule::Enter);
    if (type == EntryModeType::Fling) GameplayEvents::CharacterFling();
}

void EntryModeDuel::Exit() {
    if (modeProps) modeProps->Deactivate();
    ExecuteSchedule(EntryModeSchedule::Exit);
    players.clear();
}

Routine EntryModeDuel::Teardown() {
    players.clear();
    co_return;
}

void EntryModeDuel::ExecuteSchedule(EntryModeSchedule schedule) {
    for (const Ref<DuelSpawnPoint>& point : spawnPoints) point->ExecuteSchedule(schedule);
}

/// The duellists stand on their feet.
class EntryModeFaceToFace : public EntryModeDuel {
    REFLECT(EntryModeFaceToFace, EntryModeDuel)
};

/// The draw throws the duellists through the air.
class EntryModeFling : public EntryModeDuel {
public:
    void OnGizmosSelected() override {
        if (flingData.size() != SpawnPoints().size()) return;
        for (size_t i = 0; i < flingData.size(); ++i) flingData[i].DrawGuide(SpawnPoints()[i]->Position());
    }

private:
    std::vector<EntryModeFlingData> flingData;  // only drawn: the spawn points' actions do the throwing

    REFLECT(EntryModeFling, EntryModeDuel, flingData)
};

/// The draw drops the duellists from a height.
class EntryModeFreeFalling : public EntryModeDuel {
    REFLECT(EntryModeFreeFalling, EntryModeDuel)
};

/// The duellists dangle until they are shot down.
class EntryModeHang : public EntryModeDuel {
    REFLECT(EntryModeHang, EntryModeDuel)
};

/// The draw sets off props, which move the duellists.
class EntryModeRemoteControl : public EntryModeDuel {
    std::vector<Ref<AbstractEntryModeProp>> controllable;  // only a record: `EntryModeProps` sets them off

    REFLECT(EntryModeRemoteControl, EntryModeDuel, controllable)
};

REGISTER(EntryModeDuel)
REGISTER(EntryModeFaceToFace)
REGISTER(EntryModeFling)
REGISTER(EntryModeFreeFalling)
REGISTER(EntryModeHang)
REGISTER(EntryModeRemoteControl)

}  // namespace Brennik::Tolvik
