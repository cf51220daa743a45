/*
 * Holds the text keys by which sounds, buses and playlists are found: constants for fixed names,
 * and enumerations whose values are joined into names by the functions declared beside them. The
 * compiler can't tell whether a key names anything; GameAudio looks a sound's key up when it is to
 * be played and logs a missing one. Renaming an enumerator therefore changes the key, and the
 * content has to follow. Two lists group the buses that GameAudio holds, releases or stops
 * together.
 */
#pragma once

#include <array>
#include <string>

#include "common/material_type.h"
#include "common/sponkler.h"
#include "common/weapon_name.h"
#include "engine/core/enumeration.h"

/// The names of the game's sounds, buses and playlists, as `content/audio/` and the "Audio" scene spell them.
namespace Brennik::Tolvik::GameAudioKeys {

using Key = const char*;

namespace Busses {
// In neither list below, so its sounds play on through a pause and under a result overlay.
inline constexpr Key UI = "UI";
// In both lists, unlike UI.
inline constexpr Key UI_Pausable = "UI_Pausable";
// Held by a pause but not by a result overlay; the same goes for Music and Ambience.
inline constexpr Key Stingers = "Stingers";
// FadeGameplaySounds fades this one bus, not all of GameplayBusses.
inline constexpr Key Gameplay = "Gameplay";
inline constexpr Key Weapons = "Weapons";
inline constexpr Key CharacterSFX = "CharacterSFX";
// The lists name this and the two other VO buses one by one, because each bus is held by its own
// flags.
inline constexpr Key VO = "VO";
inline constexpr Key VO_Announcer = "VO_Announcer";
inline constexpr Key VO_DanceCelebration = "VO_DanceCelebration";
inline constexpr Key Music = "Music";
inline constexpr Key Ambience = "Ambience";
// A new bus has to be entered in the lists below by hand, or pausing and stopping pass it by.
inline constexpr Key HitShatterImpacts = "HitShatterImpacts";

/// All but the menus' own.
inline constexpr std::array PausableBusses{UI_Pausable,  Stingers, Gameplay,         Weapons,
                                           CharacterSFX, VO,       VO_Announcer,     VO_DanceCelebration,
                                           Music,        Ambience, HitShatterImpacts};
/// Those that fall silent under a result overlay.
inline constexpr std::array GameplayBusses{
    UI_Pausable, Gameplay, Weapons, CharacterSFX, VO, VO_Announcer, VO_DanceCelebration, HitShatterImpacts};
}  // namespace Busses

namespace PlaylistController {
// Names a controller, not a sound. ChangePlaylistClip hands a controller's name on without the
// lookup that a clip gets.
inline constexpr Key Ambience = "Sponkler PlaylistController Ambience";
// Not the same text as Busses::Music, so keep the namespace in view when using either.
inline constexpr Key Music = "Sponkler PlaylistController Music";
}  // namespace PlaylistController

namespace PlaylistClip {
inline constexpr Key GeneralAmbience = "General Ambience";
// ChangePlaylistClip compares a clip with this by its text and lets it through without a sound
// group of that name.
inline constexpr Key Silence = "Silence";
inline constexpr Key MainMenuLoop = "Music MainMenu Loop";
inline constexpr Key SkillMissionLoop = "Music SkillMission Loop";
}  // namespace PlaylistClip

namespace InteractiveMusic {
inline constexpr Key SuspensePreRoll = "Music Suspense PreRoll";
inline constexpr Key SuspenseLoop = "Music Suspense Loop";
inline constexpr Key SuspensePostRoll = "Music Suspense PostRoll";
// The duel music has a loop and a post-roll but no pre-roll, unlike the suspense music.
inline constexpr Key DuelLoop = "Music Duel Loop";
inline constexpr Key DuelPostRoll = "Music Duel PostRoll";
}  // namespace InteractiveMusic

namespace Weapon {
// The last word of a weapon's key and of a skin's flair alike, so a rename here touches both sets
// of sounds.
ENUMERATION(WeaponAction, Shot, Reload, ChargeUp, MaxChargeLoop, Trail)

std::string GetSoundGroup(WeaponName weapon, WeaponSkin skin, WeaponAction action);
std::string GetSkinFlair(WeaponSkin skin, WeaponAction action);
}  // namespace Weapon

namespace Character {
// A VO key runs type, action, length: Crowd, Taunt and Long give "VO Crowd Taunt Long". The None
// of VOLength is no word of the key but leaves the length out.
ENUMERATION(VOType, Character, Announcer, Crowd)
ENUMERATION(VOAction, Taunt, TauntShoot, Hurt, Death, DeathByFalling, JumpCharge, JumpRelease, CriticalHit, InfoExplain,
            DanceCelebration)
ENUMERATION(VOLength, None, Short, Medium, Long)

inline constexpr Key BodyHitProjectile = "BodyHit BounceBullet";
// Has no "VO" prefix, so GetVOSoundGroup can't produce it and the key is written out.
inline constexpr Key BodyHitGround = "BodyHit Ground";
inline constexpr Key DeathCameraHit = "DeathCamera Hit";

// Leaving the length out asks for the group that has none in its name, not for a sound of any
// length.
std::string GetVOSoundGroup(VOType type, VOAction action, VOLength length = VOLength::None);
// Each character has a group of its own, with type and action fixed.
std::string GetCelebrationDance(Sponkler character);
}  // namespace Character

namespace MaterialHits {
// The action comes before the material in the name: "Generic", then the action, then the material.
std::string GetGenericMaterialInteraction(MaterialTypeAction action, MaterialType material);
std::string GetWeaponMaterialInteraction(WeaponName weapon, MaterialTypeAction action, MaterialType material);
// This and the functions below fix the action. Hit and Shatter come in a weapon's and a generic
// form, Impact and Debris only in the generic one.
std::string WeaponHit(WeaponName weapon, MaterialType material);
std::string WeaponShatter(WeaponName weapon, MaterialType material);
std::string GenericHit(MaterialType material);
std::string GenericShatter(MaterialType material);
std::string GenericImpact(MaterialType material);
std::string GenericDebris(MaterialType material);
}  // namespace MaterialHits

namespace UI {
// Used by the duel keys alone, where None leaves the last word out.
ENUMERATION(MenuAnim, None, AnimUp, AnimDown, AnimLeft, AnimRight, AnimEnter, AnimExit)

namespace Stinger {
inline constexpr Key IntensityStinger_Low = "UI Stinger Intensity Low";
inline constexpr Key IntensityStinger_Mid = "UI Stinger Intensity Mid";
inline constexpr Key IntensityStinger_High = "UI Stinger Intensity High";
inline constexpr Key LoseStinger = "UI Stinger Lose";
inline constexpr Key DeathCamera = "UI Stinger DeathCamera";
// From here on the names are aliases by outcome. Changing the text of a base stinger changes every
// outcome that shares it: the high one serves Tournament_Win, SkillMission_FlawlessFullMission and
// SuperSkillShot_Win. To give one outcome its own sound, change its alias instead.
inline constexpr Key Duel_Win = IntensityStinger_Mid;
inline constexpr Key Duel_Lose = LoseStinger;
inline constexpr Key Tournament_Win = IntensityStinger_High;
inline constexpr Key SkillMission_Fail = LoseStinger;
inline constexpr Key SkillMission_OneStar = IntensityStinger_Low;
inline constexpr Key SkillMission_FlawlessRound = IntensityStinger_Mid;
inline constexpr Key SkillMission_FlawlessFullMission = IntensityStinger_High;
inline constexpr Key SuperSkillShot_Win = IntensityStinger_High;
}  // namespace Stinger

namespace Duel {
// ScreenShowWeapon and ScreenShowPlayersLeft also have keys with an animation, spelled out below.
ENUMERATION(Action, None, StarOut, HealthBarFillUp, HealthBarFillDone, HealthPackTimerStart, HealthPackTimerLoop,
            HealthPackTimerEnd, HealthPackBuy, ScreenShowWeapon, ScreenShowPlayersLeft, ScreenFinalDuel,
            DrawWeaponSwipe, Confetti)

inline constexpr Key ScreenShowWeapon_AnimEnter = "UI Duel ScreenShowWeapon AnimEnter";
// The same text that GetSoundGroup builds from ScreenShowWeapon and AnimExit. Being written out,
// it doesn't follow when an enumerator is renamed.
inline constexpr Key ScreenShowWeapon_AnimExit = "UI Duel ScreenShowWeapon AnimExit";
inline constexpr Key ScreenShowPlayersLeft_AnimEnter = "UI Duel ScreenShowPlayersLeft AnimEnter";
inline constexpr Key ScreenShowPlayersLeft_AnimExit = "UI Duel ScreenShowPlayersLeft AnimExit";

std::string GetSoundGroup(Action action, MenuAnim menuAnim = MenuAnim::None);
}  // namespace Duel

namespace StarBar {
// Each of these namespaces declares an Action of its own, and its GetSoundGroup adds the matching
// prefix, so Point here gives "UI StarBar Point".
ENUMERATION(Action, None, Reward, Point)
std::string GetSoundGroup(Action action);
}  // namespace StarBar

namespace SkillMission {
ENUMERATION(Action, None, HitTarget, HitBullseye, CompleteMission, CompleteMissionFlawless, ThrowTargetObject)
std::string GetSoundGroup(Action action);
}  // namespace SkillMission

namespace PostTournament {
ENUMERATION(Action, None, StarGridPoint, StarGridLastPoint, ScreenWinTournamentBonus, ScreenWinTournamentCrown,
            ScreenWinTournamentText, ScreenRankUp)
std::string GetSoundGroup(Action action);
}  // namespace PostTournament

namespace Generic {
// DrawWeaponGunCock belongs here but DrawWeaponSwipe to Duel, so their keys start with "UI
// Generic" and "UI Duel".
ENUMERATION(Action, None, InfoBox, GeneralButtonClick, GeneralSwipeFast, ButtonRetry, Error, CrowdYay, CrowdAwww,
            DrawWeaponGunCock)
std::string GetSoundGroup(Action action);
}  // namespace Generic

namespace Overlay {
// An underscore stays in the key: Reward_Money gives "UI Overlay Reward_Money", not a name of four
// words.
ENUMERATION(Action, None, Reward_Default, Reward_Arena, Reward_CountDownGlass, Reward_Sponkler, Reward_Gunplay,
            Reward_HealthPack, Reward_Money, Reward_SkillShot, Reward_SuperSkillShot, Reward_Trophy, CountDownTimer,
            SuperSkillShot_Completed)
std::string GetSoundGroup(Action action);
}  // namespace Overlay

namespace MainMenu {
// The weapon is part of the enumerator, so a new weapon needs a ButtonGunEquip_ entry of its own
// before it can have an equip sound here.
ENUMERATION(Action, None, ButtonUpper, ButtonLower, ButtonStartTournament, ButtonArrowSponkler, ButtonArrowGunSkin,
            ButtonBuySponkler, ButtonBuyGunSkin, ButtonGunLocked, ButtonGunEquip_Revolver, ButtonGunEquip_Shotgun,
            ButtonGunEquip_Crossbow, ButtonGunEquip_Silencer, ButtonGunEquip_Launcher, ButtonGunEquip_SniperRifle,
            ButtonGunEquip_KOGun, ButtonGunEquip_Flintlock, ButtonSponklerEquip, ButtonIdleBonusClaim,
            ButtonIdleBonusNotification)
std::string GetSoundGroup(Action action);
}  // namespace MainMenu
}  // namespace UI

namespace Miscellaneous {
ENUMERATION(Action, None, RubberDuckVocal, RubberDuckVocalDeath, ArcadeGameMachine, Bells, GongGong, AnimalHit, HeadHit,
            SkullHit, IrritatingLaughLoop)

inline constexpr Key Fanfare = "Fanfare";
// Has a space that the identifier lacks, and no "Misc" prefix, so GetSoundGroup can't build it.
inline constexpr Key ValidHit = "Valid Hit";

std::string GetSoundGroup(Action action);
}  // namespace Miscellaneous

namespace Debug {
inline constexpr Key DebugShot = "DebugSound_GunShot";
inline constexpr Key DebugMusicLoop = "DebugSound_Music";
}  // namespace Debug

}  // namespace Brennik::Tolvik::GameAudioKeys
