#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The surroundings that an arena or a mission asks for.
ENUMERATION(ArenaEnvironmentMode, Empty = -1, Backdrop = 0, Infinite = 1)

/// `Standard` entries are the everyday ones; the others are mixed in now and then, as "monkey mode".
ENUMERATION(EntryModeType, Unknown, Standard, Fling, Fall)

/// One way for characters to come into a round.
class IArenaEntryMode {
public:
    virtual ~IArenaEntryMode() = default;

    virtual EntryModeType Type() const = 0;
    virtual Routine Prepare() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual Routine Teardown() = 0;
};

/// The stage of a game mode, which takes its entry modes in turn.
template <class T>
class Arena : public Component {
public:
    void OnStart() override { playedEntryModes = 0; }

    ArenaEnvironmentMode EnvironmentMode() const { return environmentMode; }
    /// None until one is chosen.
    Ref<T> EntryMode() const { return entryMode; }
    int EntryModesFound() const { return int(entryModes.size()); }
    int MaxEntryModesPerArena() const { return std::min(EntryModesFound(), 1); }
    bool IsOutOfModes() const { return playedEntryModes >= MaxEntryModesPerArena(); }

    void NextEntryMode() {
        if (entryModes.empty()) entryModes = FindEntryModes();
        if (entryModes.empty()) return Log::Error("Could not find any entry modes in arena");
        const int timesPlayed = GetTimesPlayedThisArena();
        entryMode = entryModes[timesPlayed % EntryModesFound()];
        playedEntryModes = timesPlayed + 1;
    }

    /// Before its object is destroyed.
    virtual Routine Cleanup() = 0;
    /// Chooses the round's entry mode and puts everything in place for it.
    virtual Routine ResetMode() = 0;
    /// These two bracket the fight.
    virtual void EnterMode() = 0;
    virtual void ExitMode() = 0;

protected:
    virtual int GetTimesPlayedThisArena() = 0;
    virtual std::vector<Ref<T>> FindEntryModes() = 0;

    ArenaEnvironmentMode environmentMode = ArenaEnvironmentMode::Empty;

private:
    std::vector<Ref<T>> entryModes;
    Ref<T> entryMode;
    int playedEntryModes = 0;

    REFLECT(Arena, Component, environmentMode)
};

}  // namespace Brennik::Tolvik
