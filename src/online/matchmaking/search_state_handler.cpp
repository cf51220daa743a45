/*
 * Shows a line of text for the matchmaking service's search state and hides it when there is
 * nothing to say. The handler listens to one service at a time and turns each state change into a
 * translated text; whether that is empty decides the visibility.
 */
#include "online/matchmaking/search_state_handler.h"

#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {
namespace {

std::string TextFromSearchState(MatchmakingSearchState state) {
    switch (state) {
        case MatchmakingSearchState::StillSearching:
            return GameLocalization::GetTranslation("Menu/Matchmaking/Connecting");
        case MatchmakingSearchState::HintOffline: return GameLocalization::GetTranslation("Menu/Matchmaking/Offline");
        // The other states have no text, which hides the line. OnCreate relies on this when it
        // passes None.
        default: return {};
    }
}

}  // namespace

REGISTER(MatchmakingSearchStateHandler)

void MatchmakingSearchStateHandler::SetService(Ref<MatchmakingService> value) {
    // Unsubscribing first keeps a replaced service from changing the line, and the same one from
    // being added twice.
    if (service) service->OnSearchStateChanged.RemoveAll(this);
    service = value;
    if (service) service->OnSearchStateChanged.Add(this, &MatchmakingSearchStateHandler::OnSearchStateChanged);
}

void MatchmakingSearchStateHandler::OnSearchStateChanged(MatchmakingSearchState state) {
    const std::string text = TextFromSearchState(state);
    visibilityGroup->SetAlpha(text.empty() ? 0 : 1);
    fieldProgress->SetText(text);
}

}  // namespace Brennik::Tolvik
