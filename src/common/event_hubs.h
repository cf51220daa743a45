#pragma once

#include <string>

#include "engine/core/event.h"

namespace Brennik::Tolvik {

/// Notices between parts of the menu that don't know each other.
namespace UIEvents {

/// The old and the new count. It comes before the new one is stored.
inline Event<int, int> OnCoinsChanged;
inline Event<bool> OnShopVisibilityChanged;
inline Event<const std::string&> OnLanguageChanged;

inline void CoinsChanged(int source, int target) {
    if (source != target) OnCoinsChanged(source, target);
}
inline void ShopVisibilityChanged(bool value) { OnShopVisibilityChanged(value); }
inline void LanguageChanged(const std::string& code) { OnLanguageChanged(code); }

inline void Dispose() {
    OnCoinsChanged.Clear();
    OnShopVisibilityChanged.Clear();
    OnLanguageChanged.Clear();
}

}  // namespace UIEvents

/// Moments of play that the in-game help explains.
namespace GameplayEvents {

inline Event<> OnCharacterJump;
inline Event<> OnCharacterFling;

inline void CharacterJump() { OnCharacterJump(); }
inline void CharacterFling() { OnCharacterFling(); }

}  // namespace GameplayEvents

}  // namespace Brennik::Tolvik
