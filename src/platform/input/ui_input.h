#pragma once

#include "engine/canvas/pointers.h"

namespace Brennik::Tolvik {

/// The switch for all input to the interface.
namespace UIInput {
inline bool IsEnabled() { return Pointers::IsEnabled(); }
inline void SetEnabled(bool value) { Pointers::SetEnabled(value); }
inline void Enable() { SetEnabled(true); }
inline void Disable() { SetEnabled(false); }
}  // namespace UIInput

/// Draws nothing, and catches the touches on its box.
class UITouchable : public PointerTarget {};

}  // namespace Brennik::Tolvik
