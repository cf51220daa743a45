/*
 * Registers a check that holds the campaign against the playable armory and refuses the content
 * with all the mistakes found, one to a line.
 */
#include "baker.h"
#include "engine/core/strings.h"
#include "engine/scene/component.h"
#include "progression/campaign/campaign_rules.h"
#include "progression/campaign/unlockables.h"

namespace Brennik::Bake {

namespace {

void CheckRules(Plan&) {
    const std::vector<std::string> mistakes = Tolvik::CheckCampaign(
        *LoadAsset<Tolvik::Unlockables>("campaign/campaign"), *LoadAsset<Tolvik::Armory>("weapons/armories/playable"));
    if (!mistakes.empty()) throw ContentError(Join(mistakes, "\n"));
}

// In the last stage, so the assets it loads are already baked.
const StepRegistration step{{.name = "campaign", .stage = Stage::Checks, .plan = CheckRules}};

}  // namespace

}  // namespace Brennik::Bake
