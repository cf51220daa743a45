/*
 * Shows the coin amount and animates it when it changes. A hidden counter comes out as `Static`,
 * counts, lingers and goes back. While that runs, `SetState` only notes the wanted state in
 * `returnState`, to be applied at the end; `ForceState` skips this check. The shop's opening and
 * closing take the same path, with `fallbackState` holding what to restore.
 */
#include "menus/shop/shop_shortcut.h"

#include "common/event_hubs.h"
#include "engine/core/log.h"
#include "framework/routines/value_sequence.h"
#include "framework/values/number_extensions.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {

constexpr int SmallestGainWithSound = 10;
constexpr float CountDuration = 0.25f;
constexpr float PopScale = 1.2f;
constexpr float LingerDuration = 2;

}  // namespace

std::string ShopShortcutPresenterView::GetFormattedCoinValue(float value) {
    const std::string coin = GameLocalization::GetSpriteSymbol(GameLocalization::SpriteSymbols::SponklerCoinSmall);
    // 9999 is written in full, while 10000 goes through `GetRoundedK`. Counting passes fractions,
    // which the cast cuts off: 12.7 shows as 12.
    return coin + ' ' + (value > MaxValue ? NumberExtensions::GetRoundedK(value) : std::to_string(int(value)));
}

void ShopShortcutPresenterView::OnViewCreated() {
    // Taken before `SetState` and the pop change them, so that later changes start from the
    // authored values and don't add up.
    paddingInteractable = group->Padding();
    creditsOriginScale = creditsText->Owner()->LocalScale();
}

void ShopShortcutPresenterView::SetState(ShopShortcutState state) {
    const bool hasButton = state == ShopShortcutState::Interactable;
    Margins padding = paddingInteractable;
    if (!hasButton) padding.right = padding.left;
    buttonShop->Owner()->SetActive(hasButton);
    group->SetPadding(padding);
    Visibility(state != ShopShortcutState::Background);
}

Routine ShopShortcutPresenterView::ShowCoinConsumeChange(int source, int target) {
    const Ref<Object> text = creditsText->Owner();
    if (target > source) {
        // A gain from 5 to 15 is 10 and sounds, one from 5 to 14 doesn't. The difference is taken
        // in 64 bits so that it can't overflow.
        if (int64_t{target} - source >= SmallestGainWithSound) GameAudio::ScreenWinTournamentBonus();
        group->Rebuild();
        UIParticleEvents::TriggerEffectAtPosition(UIParticleEffect::CoinConsumeChange, text->Position());
    }
    Tweens::Scale(text, creditsOriginScale * PopScale, CountDuration, Ease::InSine,
                  [text, rest = creditsOriginScale] { Tweens::Scale(text, rest, CountDuration, Ease::InSine); });
    // Only the count is awaited. The pop grows for the same duration, so its shrinking half runs
    // on into the wait that follows.
    co_await FloatSequence().Run(float(source), float(target), CountDuration,
                                 [this](float value) { UpdateCoins(value); });
}

ShopShortcutPresenter::ShopShortcutPresenter() {
    QuickAttachView();
    UIEvents::OnCoinsChanged.Add(this, &ShopShortcutPresenter::OnCoinsChanged);
    UIEvents::OnShopVisibilityChanged.Add(this, &ShopShortcutPresenter::OnShopVisibilityChanged);
}

void ShopShortcutPresenter::SetState(ShopShortcutState value) {
    if (isRunningSequence) {
        Log::Warning("changing state {} while sequence is running", value);
        returnState = value;
    } else if (value != state) {
        ForceState(value);
    }
}

void ShopShortcutPresenter::ForceState(ShopShortcutState value) {
    state = value;
    SetInteractionEnabled(state == ShopShortcutState::Interactable);
    if (view) view->SetState(state);
}

void ShopShortcutPresenter::SetCoins(int value) {
    if (view) view->SetCoins(value);
}

void ShopShortcutPresenter::OnPresenterBroadcast(ShopActions key) {
    if (key == ShopActions::Open) ShopLocator::Service()->Open(ShopSection::Coins);
}

void ShopShortcutPresenter::OnShopVisibilityChanged(bool isVisible) {
    // A counter that has only come out to count must go back into hiding after the shop.
    if (isVisible) fallbackState = isRunningSequence ? returnState : state;
    SetState(isVisible ? ShopShortcutState::Static : fallbackState);
}

void ShopShortcutPresenter::OnCoinsChanged(int source, int target) {
    // Puts the resting state back before a new count starts. Otherwise `UpdateSequence` would save
    // the temporary `Static` as the state to return to, and a counter that had been hidden would
    // stay out.
    if (std::exchange(isRunningSequence, false)) ForceState(returnState);
    Sequence(UpdateSequence(source, target));
}

Routine ShopShortcutPresenter::UpdateSequence(int source, int target) {
    returnState = state;
    // Has to come before the flag is set, or `SetState` would only store `Static` in `returnState`
    // and the counter would count unseen.
    if (state == ShopShortcutState::Background) SetState(ShopShortcutState::Static);
    isRunningSequence = true;
    co_await view->ShowCoinConsumeChange(source, target);
    co_await AbstractPresenterView::SkippableWait(LingerDuration);
    // Cleared before `SetState`, which would otherwise store the state again instead of applying
    // it.
    isRunningSequence = false;
    SetState(returnState);
}

REGISTER(ShopShortcutPresenterView)

}  // namespace Brennik::Tolvik
