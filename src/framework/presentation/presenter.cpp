/*
 * Keeps a view's visibility and its button subscriptions in step. In the sequences, buttons are
 * connected only after the view has been shown, and cut before it starts to hide. Without a view,
 * each sequence lasts one frame and still switches interaction.
 */
#include "framework/presentation/presenter.h"

namespace Brennik::Tolvik {

void PresenterBase::Attach(Ref<Component> view, const std::type_info& presenter) {
    host = view;
    hostView = view.As<IPresenterView>();
    if (!view) Log::Warning("no view for {}", FullTypeName(presenter));
}

void PresenterBase::SetInteractionEnabled(bool hasFocus) {
    // Connecting again would subscribe to the buttons twice and deliver each key twice.
    if (hasFocus == isInteractable) return;
    isInteractable = hasFocus;
    Connect(hasFocus);
}

void PresenterBase::Visibility(bool value) {
    if (host) hostView->Visibility(value);
    SetInteractionEnabled(value);
}

Routine PresenterBase::ShowSequence() {
    if (host) {
        co_await hostView->ShowSequence();
    } else {
        co_await NextFrame();
    }
    SetInteractionEnabled(true);
}

Routine PresenterBase::HideSequence() {
    SetInteractionEnabled(false);
    if (host) {
        co_await hostView->HideSequence();
    } else {
        co_await NextFrame();
    }
}

void PresenterBase::Sequence(Routine next) {
    if (host) routine.Replace(*host, std::move(next));
}

}  // namespace Brennik::Tolvik
