#pragma once

#include "modes/arena.h"
#include "modes/duel/arena/entry/duel_spawn_point.h"
#include "modes/duel/arena/entry/entry_mode_camera_setting.h"

namespace Brennik::Tolvik {

class EntryModeProps;

/// One way for two duellists to come into a round.
class IDuelArenaEntryMode : public IArenaEntryMode {
public:
    /// These and the characters come in the same order: the player first.
    virtual const std::vector<Ref<DuelSpawnPoint>>& SpawnPoints() const = 0;
    virtual void SetPlayers(std::vector<Ref<Character>> characters) = 0;
    virtual const IEntryModeCameraSetting& CameraOffset() const = 0;
    virtual std::string Identifier() const = 0;
};

/// Places the duellists, and runs its props and its spawn points' actions as the round goes on. Entries differ in
/// their content alone.
class EntryModeDuel : public Component, public IDuelArenaEntryMode {
public:
    void OnValidate() override;
    void OnCreate() override;

    EntryModeType Type() const override { return type; }
    const std::vector<Ref<DuelSpawnPoint>>& SpawnPoints() const override { return spawnPoints; }
    void SetPlayers(std::vector<Ref<Character>> characters) override;
    const IEntryModeCameraSetting& CameraOffset() const override;
    std::string Identifier() const override { return Name(); }

    Routine Prepare() override;
    void Enter() override;
    void Exit() override;
    Routine Teardown() override;

private:
    void ExecuteSchedule(EntryModeSchedule schedule);

    EntryModeType type = EntryModeType::Standard;
    std::vector<Ref<DuelSpawnPoint>> spawnPoints;  // all those below it, unless content lists them

    Ref<EntryModeProps> modeProps;
    std::vector<Ref<Character>> players;

    REFLECT(EntryModeDuel, Component, type, spawnPoints)
};

}  // namespace Brennik::Tolvik
