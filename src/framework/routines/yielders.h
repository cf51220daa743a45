#pragma once

#include "engine/core/routine.h"

namespace Brennik::Yielders {

/// Ends one frame after a fresh press. One that is held at the start has to be released first.
Routine WaitForAnyInput();

}  // namespace Brennik::Yielders
