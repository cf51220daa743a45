#pragma once

#include "modes/duel/duel_state_machine.h"

namespace Brennik::Tolvik {

class DuelSelectArenaUI;

/// Puts the saved medkits on the HUD.
class DuelLoadState : public DuelStateMachine::State {
public:
    void Enter() override;
};

/// Finds the opponents of all rounds. Before the first online tournament it asks for the player's name.
class DuelMatchmakingState : public DuelStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;

private:
    void NameHardcodedBots();
    Routine GoOnlineSequence();
    Routine TrySignInIfNotSignedIn();
};

/// Decides where the arenas come from: the campaign, the scene or a developer's choice.
class DuelSelectArenaState : public DuelStateMachine::State {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnSelectArena(Template arena);

    Ref<DuelSelectArenaUI> tempUI;
};

/// Replaces the arena in play with the next one of the feed.
class DuelChangeArenaState : public DuelStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

/// Points the establishing shot at the arena.
class DuelInitState : public DuelStateMachine::State {
public:
    void Enter() override;
};

}  // namespace Brennik::Tolvik
