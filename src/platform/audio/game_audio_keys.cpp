/*
 * Builds the names of sound groups by joining words with single spaces, mostly behind a fixed
 * prefix. The results are looked up as text, so the order of the words and the spelling of each
 * enumerator are part of the contract with the content. Only the VO length and the menu animation
 * are optional, and their `None` shortens the name by a word.
 */
#include "platform/audio/game_audio_keys.h"

namespace Brennik::Tolvik::GameAudioKeys {

std::string Weapon::GetSoundGroup(WeaponName weapon, WeaponSkin skin, WeaponAction action) {
    return fmt::format("{} {} {}", weapon, skin, action);
}
// Leaves the weapon out, so one flair serves every weapon that wears the skin.
std::string Weapon::GetSkinFlair(WeaponSkin skin, WeaponAction action) {
    return fmt::format("SkinFlair {} {}", skin, action);
}

// Character, Taunt and Short give "VO Character Taunt Short"; with None the name is "VO Character
// Taunt", without a trailing space.
std::string Character::GetVOSoundGroup(VOType type, VOAction action, VOLength length) {
    return length == VOLength::None ? fmt::format("VO {} {}", type, action)
                                    : fmt::format("VO {} {} {}", type, action, length);
}
// Carries the dancer where other VO names carry a length, so GetVOSoundGroup can't build it.
std::string Character::GetCelebrationDance(Sponkler character) {
    return fmt::format("VO {} {} {}", VOType::Character, VOAction::DanceCelebration, character);
}

namespace MaterialHits {
using enum MaterialTypeAction;

std::string GetGenericMaterialInteraction(MaterialTypeAction action, MaterialType material) {
    return fmt::format("Generic {} {}", action, material);
}
// The weapon stands where the generic name has "Generic"; action and material keep their order.
std::string GetWeaponMaterialInteraction(WeaponName weapon, MaterialTypeAction action, MaterialType material) {
    return fmt::format("{} {} {}", weapon, action, material);
}
std::string WeaponHit(WeaponName weapon, MaterialType material) {
    return GetWeaponMaterialInteraction(weapon, Hit, material);
}
std::string WeaponShatter(WeaponName weapon, MaterialType material) {
    return GetWeaponMaterialInteraction(weapon, Shatter, material);
}
std::string GenericHit(MaterialType material) { return GetGenericMaterialInteraction(Hit, material); }
std::string GenericShatter(MaterialType material) { return GetGenericMaterialInteraction(Shatter, material); }
std::string GenericImpact(MaterialType material) {
    return GetGenericMaterialInteraction(MaterialTypeAction::Impact, material);
}
std::string GenericDebris(MaterialType material) { return GetGenericMaterialInteraction(Debris, material); }
}  // namespace MaterialHits

// ScreenFinalDuel alone gives "UI Duel ScreenFinalDuel"; ScreenShowWeapon with AnimExit gives "UI
// Duel ScreenShowWeapon AnimExit".
std::string UI::Duel::GetSoundGroup(Action action, MenuAnim menuAnim) {
    return menuAnim == MenuAnim::None ? fmt::format("UI Duel {}", action)
                                      : fmt::format("UI Duel {} {}", action, menuAnim);
}
// An Action of None isn't dropped as a MenuAnim of None is: it comes out as "UI StarBar None". The
// functions below do the same.
std::string UI::StarBar::GetSoundGroup(Action action) { return fmt::format("UI StarBar {}", action); }
std::string UI::SkillMission::GetSoundGroup(Action action) { return fmt::format("UI SkillMission {}", action); }
std::string UI::PostTournament::GetSoundGroup(Action action) { return fmt::format("UI PostTournament {}", action); }
std::string UI::Generic::GetSoundGroup(Action action) { return fmt::format("UI Generic {}", action); }
std::string UI::Overlay::GetSoundGroup(Action action) { return fmt::format("UI Overlay {}", action); }
std::string UI::MainMenu::GetSoundGroup(Action action) { return fmt::format("UI MainMenu {}", action); }
// The prefix is the short "Misc", not the name of the namespace.
std::string Miscellaneous::GetSoundGroup(Action action) { return fmt::format("Misc {}", action); }

}  // namespace Brennik::Tolvik::GameAudioKeys
