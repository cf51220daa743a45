/*
 * Routes prompts by key: TriggerHint and ForceStopHint raise the events of one shared table entry,
 * which listeners reach through GetData.
 */
#include "ui/dialogue/dialogue_events.h"

#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik::DialogueEvents {

Data& GetData(Key key) {
    // Rows follow the order of Key: TapToContiue, the third, gets "Hint/Continue". A new key needs
    // its row at the matching place.
    static std::array table{
        Data{"Onboarding/Tournament/Play"},
        Data{"Onboarding/Tutorial/Handheld"},
        Data{"Hint/Continue"},
        Data{"Onboarding/Tutorial/Aim/Hint"},
        Data{"Onboarding/Tutorial/Shoot/Hint"},
        Data{"Onboarding/DrawWeapon/Hint"},
    };
    return table.at(size_t(key));
}

void TriggerHint(Key key, bool visibilityState) {
    const Data& data = GetData(key);
    if (visibilityState) {
        data.OnShow(GameLocalization::GetTranslation(data.term));
    } else {
        data.OnHide();
    }
}

void ForceStopHint(Key key) { GetData(key).OnForceStop(); }

}  // namespace Brennik::Tolvik::DialogueEvents
