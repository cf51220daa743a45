#pragma once

#include "bots/skill/player_recorder.h"
#include "characters/character.h"
#include "characters/character_library.h"
#include "engine/render/texture.h"
#include "framework/routines/countdown_timer.h"
#include "framework/values/stop_watch.h"
#include "hud/feedback/feedback_player.h"
#include "hud/pause.h"
#include "hud/teaching/help.h"
#include "modes/backdrop_picker.h"
#include "modes/duel/arena/duel_arena.h"
#include "modes/duel/arena_feed.h"
#include "modes/duel/duel_state_machine.h"
#include "modes/duel/tournament.h"
#include "modes/duel/ui/duel_ui_facade.h"
#include "modes/duel/ui/tournament_info.h"
#include "modes/duel/ui/tournament_result.h"
#include "progression/player_progress.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/duel_camera.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// What the duel's states share.
struct DuelBlackboard {
    /// Of the round that has just ended.
    bool HasPlayerWon() const { return duelOutcome.IsWinner(Player); }
    /// Whether another round follows that one.
    bool IsAdvancing() const { return HasPlayerWon() && tournamentInfo.RoundsRemaining() > 0; }

    // From the host.
    Ref<IGameMode> GameMode;
    Ref<IPlayerProgress> progress;
    Ref<SponklerLevelAsset> level;  // none for a scene started alone
    Ref<WeaponCase> weaponCase;
    WeaponSkin weaponSkin = WeaponSkin::Default;

    // From the scene.
    Ref<IDuelDebugInfo> debugInfo;
    Ref<DuelCamera> CameraController;
    Ref<Tolvik::PoseController> PoseController;
    Ref<BackdropPicker> Backdrops;                       // optional
    std::vector<Ref<DynamicCharacterSpawner>> spawners;  // the player's, then the opponent's
    Ref<GameplayFeedbackPlayer> feedbackPlayer;
    Ref<CountdownTimer> Countdown;  // on the machine's own object, for the states to count seconds with
    Ref<Texture> matcapTexture;
    Ref<ColorModeMaterialLibraryAsset> colorModeMaterialAsset;  // optional
    Template effects;

    // The tournament.
    TournamentInfo tournamentInfo;
    DuelSession Session;
    ArenaFeed arenaFeed;
    Tolvik::PlayerStatsCalculator PlayerStatsCalculator;
    bool IsTimeToChangeWeapon = false;

    // The round.
    Ref<DuelArena> CurrentArena;
    Ref<Character> Player;
    Ref<Character> Opponent;
    CharacterInfo PlayerInfo;
    CharacterInfo OpponentInfo;
    DuelSubSession SubSession;
    DuelOutcome duelOutcome;
    Tolvik::PlayerRecorder PlayerRecorder;
    Tolvik::StopWatch StopWatch;
    bool IsPauseEnabled = false;  // whether leaving the application opens the pause menu

    // The screens.
    Tolvik::DuelUIFacade DuelUIFacade;
    DuelTournamentInfoPresenter tournamentInfoPresenter;
    DuelTournamentResultPresenter uiResult;
    GameplayHelpPresenter uiHelp;
    GameplayPausePresenter pausePresenter;
};

}  // namespace Brennik::Tolvik
