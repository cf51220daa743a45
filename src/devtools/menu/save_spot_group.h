#pragma once

#include "devtools/menu/commands.h"

namespace Brennik::Tolvik {

class SaveSpotSelectorAsset;

/// The debug menu's tab that restarts the game from a save spot, in a data folder that is thrown away at the end.
Debugging::CommandGroup CreateSaveSpotGroup(const SaveSpotSelectorAsset& selector);

}  // namespace Brennik::Tolvik
