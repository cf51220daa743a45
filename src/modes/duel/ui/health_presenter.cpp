/*
 * Keeps the values of the duel's HUD in a model and plays the healing between rounds. The setters
 * write the model first and then the widgets if there is a view, while the healing sequences put
 * the final values into the model and let the view animate towards them. The view only animates:
 * changes to the character itself are left to the caller, who learns of them through callbacks or
 * by awaiting the sequence. The medkit offer turns the player's choice and the timeout into the
 * same kind of action, and waits for whichever comes first.
 */
#include "modes/duel/ui/health_presenter.h"

#include "common/dynamic_content.h"
#include "framework/routines/sequence.h"
#include "menus/navigation/ui_facade.h"
#include "modes/duel/ui/health_widgets.h"
#include "platform/audio/game_audio.h"
#include "ui/dialogue/dialogue_service.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

REGISTER(DuelTournamentHealthPresenterView)

namespace {

using DuelSound = GameAudioKeys::UI::Duel::Action;

constexpr float Beat = 0.2f;  // between the steps of a healing

/// A sound that loops until the end of its scope, also when the routine around it is stopped.
class SoundLoop {
public:
    explicit SoundLoop(DuelSound sound) : voice(GameAudio::PlaySoundAndReturnReference(GetSoundGroup(sound))) {}
    // A copy would stop the same voice a second time, and too early.
    SoundLoop(const SoundLoop&) = delete;
    ~SoundLoop() { GameAudio::StopSoundByResultReference(voice); }

private:
    PlaySoundResult voice;
};

void Show(UIHealthWidget& widget, const DuelHealthModel::Player& player) {
    widget.SetName(player.Name);
    widget.SetColor(player.Color);
    widget.SetHealth(player.Health, player.HealthMax);
}

}  // namespace

// The bar rises first and the reserve drops after it. The model is taken by value, so the
// animation keeps its figures even if the presenter's model changes meanwhile.
Routine DuelTournamentHealthPresenterView::AutoHealSequence(DuelHealthModel model) {
    co_await Seconds(Beat);
    co_await FillUpSequence(model.Player1, Beat);
    co_await refillWidget->UpdateRefillValueSequence(model.RefillValue);
    co_await Seconds(Beat);
}

// The other way round from the automatic healing: the new medkit fills the reserve first, and then
// the bar goes up.
Routine DuelTournamentHealthPresenterView::MedkitSequence(DuelHealthModel model) {
    co_await Seconds(Beat);
    co_await refillWidget->UpdateRefillValueSequence(model.RefillValue);
    co_await Seconds(Beat);
    co_await FillUpSequence(model.Player1, 0);
    co_await Seconds(Beat);
}

Routine DuelTournamentHealthPresenterView::FillUpSequence(DuelHealthModel::Player player, float linger) {
    // Lives until the routine ends, so the loop covers the linger and stops only after the closing
    // sound has been started.
    const SoundLoop filling(DuelSound::HealthBarFillUp);
    co_await player1HealthWidget->UpdateHealthSequence(player.Health, player.HealthMax);
    co_await Seconds(linger);
    GameAudio::PlayOneShot(GetSoundGroup(DuelSound::HealthBarFillDone));
}

DuelTournamentHealthPresenter::DuelTournamentHealthPresenter() {
    // The view has to be attached first, because the visibility call does nothing without one.
    QuickAttachView();
    UpdatePlayerHealthVisibility(true, true);
}

void DuelTournamentHealthPresenter::SetPlayer1(DuelHealthModel::Player player) {
    model.Player1 = std::move(player);
    if (view) Show(*view->player1HealthWidget, model.Player1);
}

void DuelTournamentHealthPresenter::SetPlayer2(DuelHealthModel::Player player) {
    model.Player2 = std::move(player);
    if (view) Show(*view->player2HealthWidget, model.Player2);
}

void DuelTournamentHealthPresenter::UpdatePlayer1Health(float health) {
    model.Player1.Health = health;
    if (view) view->player1HealthWidget->SetHealth(health, model.Player1.HealthMax);
}

void DuelTournamentHealthPresenter::UpdatePlayer2Health(float health) {
    model.Player2.Health = health;
    if (view) view->player2HealthWidget->SetHealth(health, model.Player2.HealthMax);
}

void DuelTournamentHealthPresenter::UpdatePlayerHealthVisibility(bool player1, bool player2) {
    // Unlike the values, visibility isn't kept in the model, so a call without a view has no later
    // effect.
    if (!view) return;
    view->player1HealthWidget->SetVisibility(player1);
    view->player2HealthWidget->SetVisibility(player2);
    view->pauseButton->SetActive(player2);
}

void DuelTournamentHealthPresenter::UpdateRefillCount(int count) {
    model.RefillCount = count;
    if (view) view->refillWidget->SetMedkits(count);
}

void DuelTournamentHealthPresenter::UpdateRefillSize(float size) {
    model.RefillSize = size;
    if (view) view->refillWidget->SetSize(size);
}

void DuelTournamentHealthPresenter::UpdateRefillValue(float value) {
    model.RefillValue = value;
    if (view) view->refillWidget->SetValue(value);
}

Routine DuelTournamentHealthPresenter::AutoHealSequence(Healing healing, std::function<void(float)> onHeal) {
    // At full health onHeal isn't called at all, not even with zero.
    if (!healing.IsNeeded()) co_return;
    // Taken once, since health and reserve are read live. At 70 of 100 health, a reserve of 20
    // heals 20 and leaves the bar at 90 and the reserve empty; a reserve of 50 heals 30 and keeps
    // 20.
    const float amount = healing.HealingAmountAuto();
    model.Player1.Health = healing.Health() + amount;
    model.RefillValue = healing.RefillAmount() - amount;
    if (view) co_await view->AutoHealSequence(model);
    // Reported after the animation, and also when there is no view to play it.
    onHeal(amount);
}

// Changes only the model and the HUD. The reserve is set to the size of one medkit, whatever was
// left in it.
Routine DuelTournamentHealthPresenter::HealAndRefillMedkitSequence() {
    model.Player1.Health = model.Player1.HealthMax;
    model.RefillValue = float(DynamicContent::MedkitSize());
    if (view) co_await view->MedkitSequence(model);
}

Routine DuelTournamentHealthPresenter::OfferMedkitSequence(int cost, float duration,
                                                           std::function<void(bool)> success) {
    // Without a view nobody could answer, so the offer counts as declined.
    if (!view) co_return success(false);
    // Hides the opponent's bar and the pause button for the offer; this sequence doesn't bring
    // them back.
    UpdatePlayerHealthVisibility(true, false);
    const Ref<UIHealthMedkitWidget> medkit = view->medkitWidget;
    HintHandle hint = DialogueLocator::Service()->MedKitHint({medkit->Owner(), medkit->ImageSize()});
    GameAudio::PlayOneShot(GetSoundGroup(DuelSound::HealthPackTimerStart));
    const SoundLoop ticking(DuelSound::HealthPackTimerLoop);

    GameplayActions choice = GameplayActions::None;
    const Tracked listener;
    // Writes to a local of this routine, so it is registered under a listener that lives in the
    // same scope.
    OnBroadcast.Add(&listener, [&](GameplayActions key) { choice = key; });
    // Input is enabled only once the offer is up, and disabled before it is taken down. Actions
    // other than the two medkit ones also land in `choice`, but they don't end the wait.
    co_await SequenceBuilder()
        .Callback([&] { OfferMedkit(cost, duration); })
        .Callback([&] { SetInteractionEnabled(true); })
        .Callback([] { UIFacade::ShopShortcut(true); })
        .WaitForCondition(
            [&] { return choice == GameplayActions::PurchaseMedkit || choice == GameplayActions::IgnoreMedkit; })
        .Callback([] { UIFacade::ShopShortcut(false); })
        .Callback([&] { SetInteractionEnabled(false); })
        .Callback([&] { HideMedkit(); })
        .Callback([&] { hint.Hide(); })
        .Build()
        .Process();
    success(choice == GameplayActions::PurchaseMedkit);
}

void DuelTournamentHealthPresenter::OfferMedkit(int cost, float duration) {
    const Ref<UIHealthMedkitWidget> medkit = view->medkitWidget;
    UIParticleEvents::TriggerLoopingEffectAtPosition(UIParticleEffect::MedkitReveal, medkit->Owner()->Position());
    // The timer may run out after the presenter has gone, hence the check. A timeout is sent as
    // IgnoreMedkit, so the waiting sequence treats it like a refusal.
    medkit->Offer(cost, duration, [self = Ref(this)] {
        if (self) self->Recieve(GameplayActions::IgnoreMedkit);
    });
}

// Runs after either choice, so the widget is told to ignore even when the medkit was bought. It
// relies on the view check made at the start of the offer.
void DuelTournamentHealthPresenter::HideMedkit() {
    UIParticleEvents::ClearEffect(UIParticleEffect::MedkitReveal);
    view->medkitWidget->Ignore();
}

}  // namespace Brennik::Tolvik
