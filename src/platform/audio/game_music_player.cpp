/*
 * Answers moments of the game by choosing a music clip, an ambience clip and, for the menu, the
 * duel and the results, a mix snapshot. The handlers keep no state: they ask `GameAudio` and
 * `GameAudioMixer`, and whatever a handler doesn't set plays on from the moment before. Leaving a
 * duel or the tutorial therefore has to silence the ambience itself.
 */
#include "platform/audio/game_music_player.h"

#include "platform/audio/game_audio.h"
#include "platform/audio/game_audio_mixer.h"

namespace Brennik::Tolvik {
namespace {

using namespace GameAudioKeys::PlaylistClip;
using namespace GameAudioKeys::InteractiveMusic;

constexpr float SnapshotTime = 1;

void SetMusic(GameAudioKeys::Key clip) {
    GameAudio::ChangePlaylistClip(GameAudioKeys::PlaylistController::Music, clip);
}
void SetAmbience(GameAudioKeys::Key clip) {
    GameAudio::ChangePlaylistClip(GameAudioKeys::PlaylistController::Ambience, clip);
}

// The ambience is left alone, so that of a duel lasts until `OnExitDuel`.
void StartResultMusic() {
    GameAudioMixer::Instance()->TransitionToBetweenDuelRoundSnapshot(SnapshotTime);
    SetMusic(MainMenuLoop);
}

void StartMissionMusic() {
    SetMusic(SkillMissionLoop);
    SetAmbience(GeneralAmbience);
}

}  // namespace

REGISTER(GameMusicPlayer)

void GameMusicPlayer::OnEnterMainMenu() {
    GameAudioMixer::Instance()->TransitionToDefaultSnapshot(SnapshotTime);
    SetMusic(MainMenuLoop);
    SetAmbience(Silence);
}

// No music is set here, so the earlier clip plays on until another handler changes it.
void GameMusicPlayer::OnEnterDuel() {
    GameAudioMixer::Instance()->TransitionToBetweenDuelRoundSnapshot(SnapshotTime);
    SetAmbience(GeneralAmbience);
}

// The cues lead on by themselves: the pre-roll into the suspense loop, the post-roll into the duel's.
void GameMusicPlayer::OnEnterPreDuelSuspense() {
    SetMusic(Silence);
    GameAudio::PlayOneShot(SuspensePreRoll);
}

void GameMusicPlayer::OnExitPreDuelSuspense() {
    // The pre-roll has led into this loop, so it is stopped by the loop's key.
    GameAudio::StopAllSoundsByKey(SuspenseLoop);
    GameAudio::PlayOneShot(SuspensePostRoll);
}

void GameMusicPlayer::OnTournamentWin() { StartResultMusic(); }
void GameMusicPlayer::OnTournamentLose() { StartResultMusic(); }
void GameMusicPlayer::OnExitDuel() { SetAmbience(Silence); }
void GameMusicPlayer::OnEnterSkeetMission() { StartMissionMusic(); }
void GameMusicPlayer::OnEnterTutorial() { StartMissionMusic(); }
void GameMusicPlayer::OnExitTutorial() { SetAmbience(Silence); }

}  // namespace Brennik::Tolvik
