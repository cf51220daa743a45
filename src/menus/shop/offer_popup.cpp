/*
 * Runs an offer popup from opening to answer. The two public prompts only choose a panel and share
 * one sequence, which polls `answer` once a frame until a key or `OnInteractCTA` fills it.
 */
#include "menus/shop/offer_popup.h"

#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

Ref<AbstractSpecialOfferWidget> ShopOODView::IdleBonusPanel(int sponklers, int streak) {
    offerClaimIdleBonus->SetStreakText(GameLocalization::GetIdleStreakText(sponklers, streak));
    return offerClaimIdleBonus;
}

ShopOODPresenter::ShopOODPresenter() {
    QuickAttachView();
    if (view) view->OnInteractCTA.Add(this, &ShopOODPresenter::HandleInteractCTA);
}

Routine ShopOODPresenter::PromptIdleBonusOfferSequence(int sponklers, int streak, OfferCallback callback) {
    co_await PromptSequence(view ? view->IdleBonusPanel(sponklers, streak) : nullptr, callback);
}

Routine ShopOODPresenter::PromptSponklersOfferSequence(OfferCallback callback) {
    co_await PromptSequence(view ? view->SponklersPanel() : nullptr, callback);
}

Routine ShopOODPresenter::PromptSequence(Ref<AbstractSpecialOfferWidget> panel, OfferCallback callback) {
    co_await ShowSequence();
    // Reset after the popup has opened, so that a press left from the last offer or made during
    // the opening doesn't answer this one.
    answer.reset();
    if (panel) {
        co_await panel->Show();
        while (!answer) co_await NextFrame();
        co_await panel->Hide();
    }
    // Without a panel nothing was waited for, and the empty answer counts as no. The callback runs
    // before the popup has closed.
    if (callback) callback(answer.value_or(false));
    co_await HideSequence();
}

REGISTER(SpecialOfferClaimIdleBonusWidget)
REGISTER(SpecialOfferSponklerWidget)
REGISTER(ShopOODView)
REGISTER_COMMAND(ShopOODView, HandleInteractionCTA)

}  // namespace Brennik::Tolvik
