/*
 * Passes the two duellists' names, colours and health on to the HUD, and keeps their infos so that
 * the bars can be read again later.
 */
#include "modes/duel/ui/duel_ui_facade.h"

namespace Brennik::Tolvik {

namespace {

constexpr float FullBar = 100;

// The last round's opponent is gone before the next one is set.
bool Exists(const CharacterInfo& character) { return bool(character.CenterOfMass); }

}  // namespace

DuelUIFacade::DuelUIFacade() {
    Transition.Visibility(true);
    feedback.Visibility(true);
}

void DuelUIFacade::SetPlayer1(std::string name, Color color, const CharacterInfo& info) {
    // Stored before the refresh, which reads this member and not the argument.
    player1 = info;
    Health.SetPlayer1({std::move(name), color, info.Body.Health(), FullBar});
    RefreshHealth();
}

void DuelUIFacade::SetPlayer2(std::string name, Color color, const CharacterInfo& info) {
    player2 = info;
    Health.SetPlayer2({std::move(name), color, info.Body.Health(), FullBar});
    RefreshHealth();
}

void DuelUIFacade::RefreshHealth() {
    // The bar of a duellist who is gone keeps its last value.
    if (Exists(player1)) Health.UpdatePlayer1Health(player1.Body.Health());
    if (Exists(player2)) Health.UpdatePlayer2Health(player2.Body.Health());
}

}  // namespace Brennik::Tolvik
