#pragma once

#include <string>
#include <string_view>

#include "engine/core/enumeration.h"
#include "engine/core/event.h"

/// Prompts that the flow asks for by key. Whichever triggers are placed on the screens answer; with none, nothing
/// shows.
namespace Brennik::Tolvik::DialogueEvents {

ENUMERATION(Key, TournamentPlayButton, TutorialHandheldHint, TapToContiue, TutorialAimHint, TutorialShootHint,
            GameplayDrawHint)

/// One key's term, and the events that its triggers listen to.
struct Data {
    std::string_view term;
    Event<const std::string&> OnShow{};
    Event<> OnHide{};
    Event<> OnForceStop{};
};

Data& GetData(Key key);
/// Shows the key's text in the current language, or lets it go.
void TriggerHint(Key key, bool visibilityState);
/// Removes a prompt at once, without its fade.
void ForceStopHint(Key key);

}  // namespace Brennik::Tolvik::DialogueEvents
