#pragma once

#include "framework/services/singleton.h"

namespace Brennik::Tolvik {

/// Turns the game's moments into changes of music, ambience and mix. Some moments change nothing.
class GameMusicPlayer : public GenericSingleton<GameMusicPlayer> {
public:
    void OnEnterMainMenu();
    void OnExitMainMenu() {}
    void OnPause() {}
    void OnUnpause() {}

    void OnEnterDuel();
    void OnEnterPreDuelSuspense();
    void OnExitPreDuelSuspense();
    void OnSponklerDeath() {}
    void OnBeforeCelebrationDance() {}
    void OnBetweenDuelRound() {}
    void OnDeathCameraEnd() {}
    void OnTournamentWin();
    void OnTournamentLose();
    void OnExitDuel();

    void OnEnterSkeetMission();
    void OnExitSkeetMission() {}
    void OnSkeetMissionResultOverlay(bool /*activateOverlaySnapshot*/) {}
    void OnEnterTutorial();
    void OnExitTutorial();

    REFLECT(GameMusicPlayer, Component)
};

}  // namespace Brennik::Tolvik
