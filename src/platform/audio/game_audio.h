#pragma once

#include <optional>
#include <string_view>

#include "common/hit_area.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "platform/audio/game_audio_keys.h"

namespace Brennik::Engine {
class Object;
class Voice;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// A sound that was started, to stop it by. It tests false when none was, and once it has ended.
using PlaySoundResult = Ref<Voice>;

/// A sound and how long it is to take to fade out.
struct AudioItem {
    PlaySoundResult sound;
    float fadeTime = 0;
};

/// The one way in which the game makes a sound. Without the "Audio" scene every request is skipped; with it, a key
/// that names no sound is reported as missing content.
namespace GameAudio {

inline constexpr float PauseUnpauseTransitionTime = 0.25f;

bool HasAudioManager();
bool HasAudioRoutine();
bool HasKey(std::string_view key, bool logNonExistingSound = false);

/// Without a source the sound comes from nowhere in particular. An empty key plays nothing.
void PlayOneShot(std::string_view key, Ref<Object> source = {}, bool followTransform = false,
                 std::optional<float> pitch = {});
void PlayOneShot(std::string_view key, Vec3 position, std::optional<float> pitch = {});
PlaySoundResult PlaySoundAndReturnReference(std::string_view key, Ref<Object> source = {},
                                            bool followTransform = false);
void PlaySoundAndFadeAfterSeconds(std::string_view key, float seconds, float fadeTime, Ref<Object> source = {});
void FadeSound(AudioItem item);
void StopSoundByResultReference(PlaySoundResult sound);
void StopAllSoundsByKey(std::string_view key);
void ChangePlaylistClip(const std::string& controller, std::string_view clip);

void Mute(bool value);
void MuteMusic(bool value);
/// Fades to the pause mix, then holds everything but the menus' sounds.
void Pause();
void Unpause();
void PauseGameplaySoundsForResultOverlays();
void UnpauseGameplaySoundsForResultOverlays();
void StopGameplaySounds();
void FadeGameplaySounds(float volume, float fadeTime);
void Dispose();

// Weapons and what they hit.
void WeaponFire(WeaponName weapon, WeaponSkin skin, Ref<Object> source);
void WeaponReload(WeaponName weapon, WeaponSkin skin, Ref<Object> source);
PlaySoundResult WeaponActionLoop(WeaponName weapon, WeaponSkin skin, GameAudioKeys::Weapon::WeaponAction action,
                                 Ref<Object> source);
void WeaponConfetti(Ref<Object> source);
void PlayWeaponMaterialHit(WeaponName weapon, MaterialType material, Vec3 point);
void PlayObjectMaterialShatter(MaterialType material, Ref<Object> source);
void Impact(MaterialType material, Ref<Object> source, bool isDebris);

// Characters.
void BodyHit(HitArea hitArea, float damage, float currentHealth, bool alreadyDead, Ref<Object> source);
void DeathByGunShot(Ref<Object> source);
void DeathByFalling(Ref<Object> source);
void CriticalHit();
void OnJumpChargeUp(Ref<Object> source);
void OnJumpRelease(Ref<Object> source);
void CelebrationDance(Ref<Object> source, Sponkler character);
void Taunt(Ref<Object> source);
void TauntShoot(Ref<Object> source);
void InfoExplain(Ref<Object> source, GameAudioKeys::Character::VOLength length);
void SponklerBump(Vec3 point);

// Duels and missions.
void DrawWeaponSound();
void FinalDuelScreenSound();
void Fanfare();
void ValidHit();
void SkillMissionHitTarget(Vec3 point);
void SkillMissionHitBullseye(Vec3 point);
void ThrowTargetObject(Vec3 point);
void HitTarget();
void HitBullseye();
void SkillMissionCompleted(bool completedFlawlessly);
void DuckQuack(Vec3 point, int hits);

// Results and menus.
void StarbarReward();
void StarbarPoint(int pointsCollected);
void StarGridPoint(int starsCollected);
void StarGridLastPoint();
void ScreenWinTournamentBonus();
void ScreenWinTournamentCrown();
void ScreenWinTournamentText();
void ScreenRankUp();
void ScreenLevelUp();
void ScreenUnlockTrophy();
void NextLevelCountDownTimer();
void ButtonBuySponkler();
void SponklerSelected();
void GeneralButtonClick();
void WeaponEquipped(WeaponName weapon);

}  // namespace GameAudio
}  // namespace Brennik::Tolvik
