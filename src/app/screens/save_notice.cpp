/*
 * Listens, while enabled, for changes in whether progress can be saved, and fills one notice with
 * the news of failure or recovery for a limited time.
 */
#include "app/screens/save_notice.h"

#include "engine/canvas/label.h"
#include "platform/localization/localized_text.h"
#include "progression/player_progress_storage.h"

namespace Brennik::Tolvik {

void SaveNotice::OnEnable() {
    notice->SetActive(false);
    PlayerProgressStorage::SavingChanged.Add(this, &SaveNotice::OnSavingChanged);
}

void SaveNotice::OnDisable() { PlayerProgressStorage::SavingChanged.Remove(this, &SaveNotice::OnSavingChanged); }

void SaveNotice::OnSavingChanged(SaveTrouble trouble, const std::string& file) {
    const bool works = trouble == SaveTrouble::None;
    heading->SetTerm(works ? "Save/Working/Title" : "Save/Failed/Title");
    reason->SetParameter("file", file);
    // The term is built from the name of the trouble, so each value but None needs a text under
    // Save/Failed.
    reason->SetTerm(works ? "Save/Working" : fmt::format("Save/Failed/{}", NameOf(trouble)));
    heading->GetComponent<Label>()->SetColor(works ? workingColor : failedColor);
    failedIcon->SetActive(!works);
    workingIcon->SetActive(works);
    // Otherwise a change five seconds after another would be hidden after two of its seven
    // seconds.
    StopAllRoutines();
    Start(ShowFor(duration));
}

Routine SaveNotice::ShowFor(float seconds) {
    notice->SetActive(true);
    co_await RealSeconds(seconds);
    notice->SetActive(false);
}

REGISTER(SaveNotice)

}  // namespace Brennik::Tolvik
