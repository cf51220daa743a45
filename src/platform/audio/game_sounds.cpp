// The half of `GameAudio` that knows which key goes with which moment of the game.

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik::GameAudio {
namespace {

namespace Keys = GameAudioKeys;
namespace Hits = Keys::MaterialHits;
using Keys::Character::VOAction;
using Keys::Character::VOLength;
using Keys::Character::VOType;
using Keys::Weapon::WeaponAction;
using DuelSound = Keys::UI::Duel::Action;
using MenuSound = Keys::UI::MainMenu::Action;
using MiscSound = Keys::Miscellaneous::Action;
using MissionSound = Keys::UI::SkillMission::Action;
using OverlaySound = Keys::UI::Overlay::Action;
using ResultSound = Keys::UI::PostTournament::Action;
using StarBarSound = Keys::UI::StarBar::Action;

// Added to a pitch of 1 for each point.
constexpr float PitchPerPoint = 0.15f;

// Only the first key is looked up. The fallback is returned unchecked, so it may be a key that
// `HasKey` would refuse.
std::string Either(std::string key, std::string fallback) { return HasKey(key) ? std::move(key) : std::move(fallback); }

// A skin with no sound of its own for this action takes the default skin's key for the same
// weapon, so a new skin needs keys only where it should sound different.
std::string WeaponKey(WeaponName weapon, WeaponSkin skin, WeaponAction action) {
    return Either(Keys::Weapon::GetSoundGroup(weapon, skin, action),
                  Keys::Weapon::GetSoundGroup(weapon, WeaponSkin::Default, action));
}

// Speaks with a character's voice. Without a length, `VOLength::None` goes into the key.
void Say(VOAction action, Ref<Object> source, VOLength length = VOLength::None) {
    PlayOneShot(GetVOSoundGroup(VOType::Character, action, length), source);
}

void PlayRising(const std::string& key, int points) {
    PlayOneShot(key, nullptr, false, 1 + PitchPerPoint * float(points));
}

// Without a default case, a compiler that warns about unhandled enumerators can point out a weapon
// added later. Until it has a case it ends at `nullopt`, and `WeaponEquipped` plays nothing.
std::optional<MenuSound> EquipSound(WeaponName weapon) {
    switch (weapon) {
        case WeaponName::Crossbow: return MenuSound::ButtonGunEquip_Crossbow;
        case WeaponName::Flintlock: return MenuSound::ButtonGunEquip_Flintlock;
        case WeaponName::KOGun: return MenuSound::ButtonGunEquip_KOGun;
        case WeaponName::Launcher: return MenuSound::ButtonGunEquip_Launcher;
        case WeaponName::Revolver: return MenuSound::ButtonGunEquip_Revolver;
        case WeaponName::Shotgun: return MenuSound::ButtonGunEquip_Shotgun;
        case WeaponName::Silencer: return MenuSound::ButtonGunEquip_Silencer;
        case WeaponName::SniperRifle: return MenuSound::ButtonGunEquip_SniperRifle;
        // These two share the locked sound and have no equip sound of their own.
        case WeaponName::Minigun:
        case WeaponName::Wand: return MenuSound::ButtonGunLocked;
    }
    return std::nullopt;
}

}  // namespace

// Layers up to three sounds: the shot, the skin's flair and the shooter's taunt.
void WeaponFire(WeaponName weapon, WeaponSkin skin, Ref<Object> source) {
    PlayOneShot(WeaponKey(weapon, skin, WeaponAction::Shot), source);
    // Flair is optional, so its key is checked and nothing takes its place when it is missing.
    if (const std::string flair = GetSkinFlair(skin, WeaponAction::Shot); HasKey(flair)) PlayOneShot(flair, source);
    if (weapon != WeaponName::Flintlock) TauntShoot(source);
}

void WeaponReload(WeaponName weapon, WeaponSkin skin, Ref<Object> source) {
    PlayOneShot(WeaponKey(weapon, skin, WeaponAction::Reload), source);
}

// The one sound here whose result goes back to the caller, who can then keep hold of it while it
// plays.
PlaySoundResult WeaponActionLoop(WeaponName weapon, WeaponSkin skin, WeaponAction action, Ref<Object> source) {
    return PlaySoundAndReturnReference(WeaponKey(weapon, skin, action), source, true);
}

void WeaponConfetti(Ref<Object> source) { PlayOneShot(GetSoundGroup(DuelSound::Confetti), source); }

// Builds a hit from a base layer and, for any material but `Default`, a second layer for that
// material. Each layer prefers the weapon's own key.
void PlayWeaponMaterialHit(WeaponName weapon, MaterialType material, Vec3 point) {
    if (material == MaterialType::Silent) return;
    // If the weapon has no default hit, the fallback is the generic hit of the material that was
    // struck, and not of `Default`.
    PlayOneShot(Either(Hits::WeaponHit(weapon, MaterialType::Default), Hits::GenericHit(material)), point);
    if (material != MaterialType::Default)
        PlayOneShot(Either(Hits::WeaponHit(weapon, material), Hits::GenericHit(material)), point);
}

void PlayObjectMaterialShatter(MaterialType material, Ref<Object> source) {
    if (material != MaterialType::Silent) PlayOneShot(Hits::GenericShatter(material), source);
}

// Debris has its own set of keys, apart from whole objects of the same material.
void Impact(MaterialType material, Ref<Object> source, bool isDebris) {
    if (material == MaterialType::Silent) return;
    PlayOneShot(isDebris ? Hits::GenericDebris(material) : Hits::GenericImpact(material), source);
}

// The projectile's sound plays for every hit, even on a body that is already dead. The voices
// depend on `currentHealth`, which is taken as what remains after the hit: 0 or less is a death,
// anything above it a cry of pain.
void BodyHit(HitArea hitArea, float /*damage*/, float currentHealth, bool alreadyDead, Ref<Object> source) {
    // Its own stream, so that a seeded fight goes the same way with and without sound.
    static RandomStream cries;

    PlayOneShot(Keys::Character::BodyHitProjectile, source);
    if (alreadyDead) return;
    // Returning here keeps the hurt cry and the announcer's critical call out of a killing hit,
    // even one to the head.
    if (currentHealth <= 0) return DeathByGunShot(source);
    // The drawn number is cast straight to `VOLength`, so the enumerators from `Short` to `Long`
    // must stay consecutive.
    Say(VOAction::Hurt, source, VOLength(cries.Range(int(VOLength::Short), int(VOLength::Long) + 1)));
    if (hitArea == HitArea::Head) CriticalHit();
}

// The cry comes from the body, while the death camera's hit is given no source. `BodyHit` ends
// here when the health runs out; `DeathByFalling` plays only a voice.
void DeathByGunShot(Ref<Object> source) {
    Say(VOAction::Death, source);
    PlayOneShot(Keys::Character::DeathCameraHit);
}

void DeathByFalling(Ref<Object> source) { Say(VOAction::DeathByFalling, source); }
// The announcer speaks this, so it can't go through `Say`, which is fixed to the character's
// voice. It has no source either.
void CriticalHit() { PlayOneShot(GetVOSoundGroup(VOType::Announcer, VOAction::CriticalHit)); }
void OnJumpChargeUp(Ref<Object> source) { Say(VOAction::JumpCharge, source); }
void OnJumpRelease(Ref<Object> source) { Say(VOAction::JumpRelease, source); }
void Taunt(Ref<Object> source) { Say(VOAction::Taunt, source); }
void TauntShoot(Ref<Object> source) { Say(VOAction::TauntShoot, source); }
void InfoExplain(Ref<Object> source, VOLength length) { Say(VOAction::InfoExplain, source, length); }
void SponklerBump(Vec3 point) { PlayOneShot(Keys::Character::BodyHitGround, point); }

void CelebrationDance(Ref<Object> source, Sponkler character) {
    PlayOneShot(Keys::Character::GetCelebrationDance(character), source);
}

void DrawWeaponSound() { PlayOneShot(GetSoundGroup(DuelSound::DrawWeaponSwipe)); }
void FinalDuelScreenSound() { PlayOneShot(GetSoundGroup(DuelSound::ScreenFinalDuel)); }
void Fanfare() { PlayOneShot(Keys::Miscellaneous::Fanfare); }
void ValidHit() { PlayOneShot(Keys::Miscellaneous::ValidHit); }
// The same key as in `HitTarget`, but played at a point of the world. The bullseye has the same
// pair.
void SkillMissionHitTarget(Vec3 point) { PlayOneShot(GetSoundGroup(MissionSound::HitTarget), point); }
void SkillMissionHitBullseye(Vec3 point) { PlayOneShot(GetSoundGroup(MissionSound::HitBullseye), point); }
void ThrowTargetObject(Vec3 point) { PlayOneShot(GetSoundGroup(MissionSound::ThrowTargetObject), point); }
void HitTarget() { PlayOneShot(GetSoundGroup(MissionSound::HitTarget)); }
void HitBullseye() { PlayOneShot(GetSoundGroup(MissionSound::HitBullseye)); }

void SkillMissionCompleted(bool completedFlawlessly) {
    PlayOneShot(
        GetSoundGroup(completedFlawlessly ? MissionSound::CompleteMissionFlawless : MissionSound::CompleteMission));
}

// With 0 hits the duck gives its death cry, with any other number its usual one. The rubber impact
// is added in both cases.
void DuckQuack(Vec3 point, int hits) {
    PlayOneShot(GetSoundGroup(hits == 0 ? MiscSound::RubberDuckVocalDeath : MiscSound::RubberDuckVocal), point);
    PlayOneShot(Hits::GenericImpact(MaterialType::Rubber), point);
}

void StarbarReward() { PlayOneShot(GetSoundGroup(StarBarSound::Reward)); }
// The third point, for example, plays at a pitch of 1.45.
void StarbarPoint(int pointsCollected) { PlayRising(GetSoundGroup(StarBarSound::Point), pointsCollected); }
void StarGridPoint(int starsCollected) { PlayRising(GetSoundGroup(ResultSound::StarGridPoint), starsCollected); }
void StarGridLastPoint() { PlayOneShot(GetSoundGroup(ResultSound::StarGridLastPoint)); }
void ScreenWinTournamentBonus() { PlayOneShot(GetSoundGroup(ResultSound::ScreenWinTournamentBonus)); }
void ScreenWinTournamentCrown() { PlayOneShot(GetSoundGroup(ResultSound::ScreenWinTournamentCrown)); }
void ScreenWinTournamentText() { PlayOneShot(GetSoundGroup(ResultSound::ScreenWinTournamentText)); }
void ScreenRankUp() { PlayOneShot(GetSoundGroup(ResultSound::ScreenRankUp)); }
// Levels have no sound of their own, so a change to the rank's sound changes this one too.
void ScreenLevelUp() { ScreenRankUp(); }
void ScreenUnlockTrophy() { PlayOneShot(GetSoundGroup(OverlaySound::Reward_Trophy)); }
void NextLevelCountDownTimer() { PlayOneShot(GetSoundGroup(OverlaySound::CountDownTimer)); }
void ButtonBuySponkler() { PlayOneShot(GetSoundGroup(MenuSound::ButtonBuySponkler)); }
void SponklerSelected() { PlayOneShot(GetSoundGroup(MenuSound::ButtonSponklerEquip)); }
void GeneralButtonClick() { PlayOneShot(GetSoundGroup(Keys::UI::Generic::Action::GeneralButtonClick)); }

// A weapon that `EquipSound` doesn't list is equipped in silence.
void WeaponEquipped(WeaponName weapon) {
    if (const auto sound = EquipSound(weapon)) PlayOneShot(GetSoundGroup(*sound));
}

}  // namespace Brennik::Tolvik::GameAudio
