/*
 * Plays one timed presentation of a weapon: picture, then name, a hold that can be skipped, then
 * both leave in the same order. Each step is awaited, so the caller's routine ends only when the
 * screen is clear again. Without a weapon the picture and its effects are left out and the name is
 * empty, but the waits still run.
 */
#include "hud/weapon_presentation.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"
#include "ui/style/sprite_library.h"
#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {

REGISTER(GameplayWeaponPresenterView)

namespace {
constexpr float ShakeStrength = 32;
constexpr float ShakeTime = 0.16f;
constexpr float NameDelay = 0.25f;
constexpr float NameFadeTime = 0.1f;
constexpr float HoldTime = 1;
}  // namespace

void GameplayWeaponPresenterView::OnViewCreated() {
    weaponInfoContainer.emplace(weaponInfo->Owner()->Parent());
    // Nothing shows until a presentation starts.
    weaponImage->SetEnabled(false);
    weaponInfo->SetText("");
}

Routine GameplayWeaponPresenterView::PresentWeaponSequence(Ref<WeaponItem> weapon) {
    weaponInfo->SetText(weapon ? GameLocalization::GetWeaponName(weapon->weaponName) : "");
    co_await ShowWeapon(weapon);
    co_await weaponInfoContainer->AnimateIn(NameFadeTime);
    co_await SkippableWait(HoldTime);
    co_await HideWeapon();
    co_await weaponInfoContainer->AnimateOut(NameFadeTime);
    // The coins effect loops, so it would go on after the weapon has gone if it weren't cleared
    // here.
    UIParticleEvents::ClearAllEffects();
    weaponInfo->SetText("");
}

Routine GameplayWeaponPresenterView::ShowWeapon(Ref<WeaponItem> item) {
    weaponImage->SetEnabled(bool(item));
    if (item) {
        // The library must hold a sprite under exactly this key: the weapon's name, a hyphen and
        // its skin.
        weaponImage->SetSprite(spriteLibrary->Get(fmt::format("{}-{}", item->weaponName, item->weaponSkin)));
        weaponImage->SetNativeSize();
        Tweens::Shake(weaponImage->Owner(), ShakeStrength, ShakeTime);
        UIParticleEvents::TriggerLoopingEffectAtPosition(UIParticleEffect::StarbarCoins,
                                                         weaponImage->Owner()->Position());
        GameAudio::PlayOneShot(GameAudioKeys::UI::Duel::ScreenShowWeapon_AnimEnter);
    }
    co_await Seconds(NameDelay);
}

Routine GameplayWeaponPresenterView::HideWeapon() {
    Tweens::Shake(weaponImage->Owner(), ShakeStrength, ShakeTime);
    GameAudio::PlayOneShot(GameAudioKeys::UI::Duel::ScreenShowWeapon_AnimExit);
    // Lets the shake play out before the picture disappears.
    co_await Seconds(ShakeTime);
    weaponImage->SetEnabled(false);
}

}  // namespace Brennik::Tolvik
