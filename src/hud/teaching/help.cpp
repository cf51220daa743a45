/*
 * Explains a move at the moment the player first makes it. The presenter listens only for moves
 * whose count in the record is still zero; the first event ends the listening, raises the count
 * and runs the card with time stopped. The view then holds the card for a reading time and waits
 * for input before hiding it.
 */
#include "hud/teaching/help.h"

#include "common/event_hubs.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/localized_text.h"
#include "progression/records/player_records.h"
#include "ui/dialogue/dialogue_events.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

REGISTER(GameplayHelpPresenterView)

namespace {
constexpr float ReadingTime = 2;  // so that a shot in the making doesn't close the card
}

Routine GameplayHelpPresenterView::TeachSequence(std::string section) {
    UpdateTexts(section);
    // A picture's name must equal the section exactly, "Jump" or "Fling", or the card shows none.
    for (const Ref<Object>& picture : pictures->Children()) picture->SetActive(picture->Name() == section);
    container->SetLocalScale(Vec3(0));
    co_await ShowSequence();
    Tweens::Scale(container, Vec3(1), 0.2f, Ease::InOutSine);
    // Counted in real time, because the presenter has set the time scale to zero.
    co_await RealSeconds(ReadingTime);

    DialogueEvents::TriggerHint(DialogueEvents::Key::TapToContiue, true);
    co_await WaitForAnyInput();
    DialogueEvents::ForceStopHint(DialogueEvents::Key::TapToContiue);
    co_await HideSequence();
    for (const Ref<Object>& picture : pictures->Children()) picture->SetActive(false);
}

void GameplayHelpPresenterView::UpdateTexts(std::string_view section) {
    fieldTitle->SetTerm(fmt::format("Onboarding/Help/{}/Title", section));
    fieldBody->SetTerm(fmt::format("Onboarding/Help/{}/Body", section));
}

void GameplayHelpPresenter::SetProgress(std::shared_ptr<OnboardingProgressData> onboarding) {
    progress = std::move(onboarding);
    // Clears earlier subscriptions first, so that a second call, perhaps with another record,
    // doesn't leave a handler registered twice.
    GameplayEvents::OnCharacterJump.RemoveAll(this);
    GameplayEvents::OnCharacterFling.RemoveAll(this);
    if (progress->Hints().jump <= 0) GameplayEvents::OnCharacterJump.Add(this, &GameplayHelpPresenter::OnJump);
    if (progress->Hints().fling <= 0) GameplayEvents::OnCharacterFling.Add(this, &GameplayHelpPresenter::OnFling);
}

void GameplayHelpPresenter::OnJump() {
    // Stops listening before the card starts, so that further jumps neither count nor open it
    // again.
    GameplayEvents::OnCharacterJump.RemoveAll(this);
    GameAudio::PlayOneShot(GetSoundGroup(GameAudioKeys::UI::Generic::Action::InfoBox));
    ++progress->Hints().jump;
    Sequence(TeachSequence("Jump"));
}

void GameplayHelpPresenter::OnFling() {
    GameplayEvents::OnCharacterFling.RemoveAll(this);
    ++progress->Hints().fling;
    Sequence(TeachSequence("Fling"));
}

// Listeners hear both events while time is still stopped; it runs again only after the card is
// hidden.
Routine GameplayHelpPresenter::TeachSequence(std::string section) {
    Time::SetScale(0);
    OnTeachHintShow();
    co_await view->TeachSequence(std::move(section));
    OnTeachHintHide();
    Time::SetScale(1);
}

}  // namespace Brennik::Tolvik
