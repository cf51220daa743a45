#pragma once

#include <string>
#include <vector>

namespace Brennik::Tolvik {

class Armory;
class Unlockables;

/// What the menus and the saved progress take for granted about the campaign. Gives one sentence for each rule that is
/// broken, starting with its level. `armory` holds the playable weapons, in the order in which they must be unlocked.
std::vector<std::string> CheckCampaign(const Unlockables& campaign, const Armory& armory);

}  // namespace Brennik::Tolvik
