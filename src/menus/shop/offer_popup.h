#pragma once

#include <optional>

#include "engine/canvas/label.h"
#include "framework/presentation/presenter.h"
#include "progression/shop/shop_service.h"
#include "ui/views/fading_widget.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The panel of one special offer.
class AbstractSpecialOfferWidget : public FadingWidget {
public:
    Routine Show() { return visibilityGroup->AnimateIn(FadeDuration); }
    Routine Hide() { return visibilityGroup->AnimateOut(FadeDuration); }

private:
    static constexpr float FadeDuration = 0.1f;
};

/// Points to the daily bonus.
class SpecialOfferClaimIdleBonusWidget final : public AbstractSpecialOfferWidget {
public:
    void SetStreakText(std::string text) { fieldStreak->SetText(std::move(text)); }

private:
    Ref<Label> fieldStreak;

    REFLECT(SpecialOfferClaimIdleBonusWidget, AbstractSpecialOfferWidget, fieldStreak)
};

/// Points to the characters that are for sale.
class SpecialOfferSponklerWidget final : public AbstractSpecialOfferWidget {};

/// The popup that holds the offers' panels.
class ShopOODView final : public AbstractPresenterView {
public:
    Ref<AbstractSpecialOfferWidget> IdleBonusPanel(int sponklers, int streak);
    Ref<AbstractSpecialOfferWidget> SponklersPanel() const { return offerSponklers; }

    void HandleInteractionCTA() { OnInteractCTA(); }
    Event<> OnInteractCTA;

private:
    Ref<SpecialOfferClaimIdleBonusWidget> offerClaimIdleBonus;
    Ref<SpecialOfferSponklerWidget> offerSponklers;

    REFLECT(ShopOODView, AbstractPresenterView, offerClaimIdleBonus, offerSponklers)
};

/// Shows an offer and reports the answer: every key but `Close` is a yes. Without a view the answer is no.
class ShopOODPresenter final : public AbstractPresenter<ShopOODView, ShopActions> {
public:
    ShopOODPresenter();

    Routine PromptIdleBonusOfferSequence(int sponklers, int streak, OfferCallback callback);
    Routine PromptSponklersOfferSequence(OfferCallback callback);

private:
    Routine PromptSequence(Ref<AbstractSpecialOfferWidget> panel, OfferCallback callback);
    void OnPresenterBroadcast(ShopActions key) override { answer = key != ShopActions::Close; }
    void HandleInteractCTA() { answer = true; }

    std::optional<bool> answer;
};

}  // namespace Brennik::Tolvik
