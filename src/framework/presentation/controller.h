#pragma once

#include <memory>

#include "framework/presentation/view.h"

namespace Brennik::Tolvik {

/// Owns a model and moves its `View` between states. It outlives its views: whenever it has none and is moved to
/// `visibleState`, it looks for one in the loaded scenes and binds it.
template <class TModel, class TView, class TState>
class Controller : public Tracked {
public:
    explicit Controller(TState visibleState) : visibleState(visibleState) {}

    TModel& GetModel() const { return *model; }
    /// True while it has no view.
    bool IsAutoResolved() const { return !view; }

    void Transition(TState state) {
        ValidateView(state);
        if (view) {
            view->TransitionRoutine(TransitionAsync(state));
        } else {
            OnTransition(state);
        }
    }

    Routine TransitionAsync(TState state) {
        ValidateView(state);
        if (view) {
            co_await view->TransitionAsync(state);
        } else {
            co_await NextFrame();
        }
        OnTransition(state);
    }

protected:
    /// The transition has been carried out.
    virtual void OnTransition(TState state) = 0;
    virtual void Subscribe(TView& /*view*/) {}
    virtual void Unsubscribe(TView& /*view*/) {}

    Ref<TView> view;

private:
    void ValidateView(TState state) {
        if (view || state != visibleState) return;
        view = Scenes::Find<TView>();
        if (!view) return;
        view->SetModel(model);
        Subscribe(*view);
        view->OnDestroyed.Add(this, [this] { Unsubscribe(*view); });
    }

    TState visibleState;
    std::shared_ptr<TModel> model = std::make_shared<TModel>();  // shared with a view that outlives the controller
};

}  // namespace Brennik::Tolvik
