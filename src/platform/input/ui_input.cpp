/*
 * Registers `UITouchable`, whose behaviour comes entirely from its base class.
 */
#include "platform/input/ui_input.h"

namespace Brennik::Tolvik {

REGISTER(UITouchable)

}  // namespace Brennik::Tolvik
