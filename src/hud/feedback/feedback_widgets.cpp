/*
 * Animates the draw prompt, the cooldown ring, the shoot prompt and the row of progress stars. The
 * prompts keep one animation routine each, which a new request replaces. The ring is started by
 * Trigger, moved and filled by Fill, and put back to its first state by Cancel, which relies on
 * the colours saved in OnCreate.
 */
#include "hud/feedback/feedback_widgets.h"

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "platform/audio/game_audio.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

REGISTER(UIGameplayFeedbackSimpleWidget)
REGISTER(UIGameplayFeedbackCooldownWidget)
REGISTER(UIGameplayFeedbackShootWidget)
REGISTER(UISkeetProgressStarsWidget)

namespace {
constexpr float CooldownSlack = 0.1f;  // what a cooldown may have run by the time that it is reported
}

void UIGameplayFeedbackSimpleWidget::SetVisibility(bool value) {
    // Sounds on each call with true, even if the prompt is already up.
    if (value) GameAudio::PlayOneShot(GetSoundGroup(GameAudioKeys::UI::Generic::Action::DrawWeaponGunCock));
    routine.Replace(*this, visibilityGroup->AnimateTo(value, value ? 0.15f : 0.05f));
}

void UIGameplayFeedbackCooldownWidget::OnCreate() {
    backgroundColor = background->GetColor();
    radialFillColor = radialFill->GetColor();
    background->SetEnabled(false);
    radialFill->SetEnabled(false);
}

void UIGameplayFeedbackCooldownWidget::Visibility(bool value) {
    // Showing does nothing by itself, as the ring appears with the next Trigger.
    if (!value) Cancel();
}

void UIGameplayFeedbackCooldownWidget::Trigger(Ref<Object> target, Ref<Camera> camera, float duration) {
    // With a minimum of 1 second, 0.95 still shows and 0.85 doesn't. A cooldown that is too short
    // returns before Cancel, so a running ring goes on.
    if (duration < minimumDuration - CooldownSlack) return;
    // Stops the earlier Fill, or two routines would write to the same image.
    Cancel();
    background->SetEnabled(true);
    radialFill->SetEnabled(true);
    routine = Start(Fill(target, camera, duration));
}

void UIGameplayFeedbackCooldownWidget::Cancel() {
    routine.Stop();
    CancelEffects();
    background->SetEnabled(false);
    background->SetColor(backgroundColor);
    radialFill->SetEnabled(false);
    radialFill->SetColor(radialFillColor);
    radialFill->SetFillAmount(0);
}

// In game time, like the weapon: a ring that filled during a pause would promise a shot that isn't ready.
Routine UIGameplayFeedbackCooldownWidget::Fill(Ref<Object> target, Ref<Camera> camera, float duration) {
    // A duration of 0 skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < duration && target && camera; elapsed += Time::Delta()) {
        radialFill->SetFillAmount(elapsed / duration);
        // Keeps the screen position and drops the depth.
        Owner()->SetPosition({Vec2(camera->WorldToScreen(target->Position() + worldSpaceOffset)), 0});
        co_await NextFrame();
    }
    // The last step in the loop stays below 1, so the full ring is set here.
    radialFill->SetFillAmount(1);
    ExecuteEffects();
}

void UIGameplayFeedbackShootWidget::SetVisibility(bool value) {
    routine.Replace(*this, visibilityGroup->AnimateTo(value, 0.1f));
}

void UIGameplayFeedbackShootWidget::ShowHint(const std::string& message) {
    // The handle is about to be overwritten, and the old hint couldn't be hidden through it
    // afterwards.
    hint.Hide();
    const Vec3 offset = Axis::Right * GetInChildren<Image>()->GetBox().Width();
    hint = DialogueLocator::Service()->Hint(AbstractHint::Type::LeftUnder, AbstractHint::TargetSpace::Canvas, Owner(),
                                            offset, message);
}

void UIGameplayFeedbackShootWidget::OnWidgetDisable() {
    // The hint is lent by the dialogue service, so it is taken down explicitly.
    HideHint();
    StopAllRoutines();
}

void UISkeetProgressStarsWidget::SetStars(int value) {
    // Stores the new count and returns early if it is the old one. With 2 of 3 stars, images 0 and
    // 1 get the enabled colour and image 2 the disabled one.
    if (std::exchange(cachedStars, value) == value) return;
    for (int i = 0; i < int(starImages.size()); ++i) starImages[i]->SetColor(i < value ? colorEnabled : colorDisabled);
}

}  // namespace Brennik::Tolvik
