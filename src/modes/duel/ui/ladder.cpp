/*
 * Draws the tournament ladder: from the number of rounds left, each plate gets its player count
 * and a completed, current or upcoming look.
 */
#include "modes/duel/ui/ladder.h"

namespace Brennik::Tolvik {

REGISTER(UITournamentProgressItemWidget)
REGISTER(UITournamentProgressWidget)

void UITournamentProgressItemWidget::SetState(ProgressState state) {
    // Has to come before the choice below, which may refer to `colorCompleted`.
    if (currentLevelColor) colorCompleted.number = currentLevelColor->Value();
    const ColorCombination& colors = state == ProgressState::Completed ? colorCompleted
                                     : state == ProgressState::Current ? colorCurrent
                                                                       : colorUpcoming;
    SetColor(colors.plate, colors.number);
    if (completedMark) completedMark->SetActive(state == ProgressState::Completed);
    if (currentMark) currentMark->SetActive(state == ProgressState::Current);
}

void UITournamentProgressItemWidget::SetColor(Color plate, Color number) {
    imagePlate->SetColor(plate);
    fieldNumber->SetColor(number);
}

void UITournamentProgressWidget::SetRemaining(int roundsRemaining) {
    // Rounds from this plate to the final, both included. Six plates read 64, 32, 16, 8, 4 and 2;
    // with three rounds left, the first three are completed, 8 is current, and 4 and 2 are
    // upcoming. With none left, all are completed.
    int roundsFromHere = int(items.size());
    for (const Ref<UITournamentProgressItemWidget>& item : items) {
        item->SetNumber(1 << roundsFromHere);
        item->SetState(roundsFromHere > roundsRemaining    ? ProgressState::Completed
                       : roundsFromHere == roundsRemaining ? ProgressState::Current
                                                           : ProgressState::Upcoming);
        --roundsFromHere;
    }
}

}  // namespace Brennik::Tolvik
