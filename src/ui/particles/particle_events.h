#pragma once

#include "engine/core/enumeration.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace Brennik::Tolvik {

// clang-format off
ENUMERATION(UIParticleEffect,
    StarbarDot = 0, StarbarCoins = 1, StarbarCoinsUnlock = 2, StarbarItemUnlock = 3, StarbarTrophy = 6,
    StarbarTrophyUnlock = 7, InGameMedkitDrain = 8, InGameMedkitRefill = 9, TournamentMenu = 10,
    TournamentStarCount = 11, TournamentGrandFinal = 12, TournamentWinner = 13, TournamentWinnerCrown = 14,
    AchievementMenuAwards = 15, ShopCoins = 16, NewSponkler = 18, IdleBonus = 19, HealthRefill = 20, MedkitReveal = 21,
    LoopingButtonHighlight = 22, MedkitPurchase = 23, SuperSkillshotWin = 24, CoinConsumeChange = 25)
// clang-format on

/// How a screen asks the particle overlay for an effect. A position is an element's `Position()`, in screen pixels.
namespace UIParticleEvents {

inline Event<UIParticleEffect> OnEffect;
inline Event<UIParticleEffect, Vec3> OnEffectAtPosition;
inline Event<UIParticleEffect, Vec3> OnLoopingEffectAtPosition;
inline Event<UIParticleEffect, Ref<Object>> OnLoopingEffectFollowingTransform;
inline Event<UIParticleEffect> OnClearEffect;
inline Event<> OnClearAllEffects;

/// Plays it where the designer has put it.
inline void TriggerEffect(UIParticleEffect effect) { OnEffect(effect); }
inline void TriggerEffectAtPosition(UIParticleEffect effect, Vec3 position) { OnEffectAtPosition(effect, position); }
inline void TriggerLoopingEffectAtPosition(UIParticleEffect effect, Vec3 position) {
    OnLoopingEffectAtPosition(effect, position);
}
inline void TriggerLoopingEffectFollowingTransform(UIParticleEffect effect, Ref<Object> element) {
    OnLoopingEffectFollowingTransform(effect, element);
}
inline void ClearEffect(UIParticleEffect effect) { OnClearEffect(effect); }
inline void ClearAllEffects() { OnClearAllEffects(); }

}  // namespace UIParticleEvents

}  // namespace Brennik::Tolvik
