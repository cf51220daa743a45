#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "framework/routines/routine_slot.h"

namespace Brennik::Tolvik {

ENUMERATION(UITransitionState, Invisible, Visible, AnimateIn, AnimateOut)

/// A component that shows the model of a `Controller`, and may come and go with its scene.
template <class TModel, class TState>
class View : public Component {
public:
    void OnCreate() final { OnViewCreated(); }
    void OnDestroy() final {
        OnDestroyed();
        if (model) Unsubscribe(*model);
        OnViewDestroyed();
    }

    void SetModel(std::shared_ptr<TModel> value) {
        if (model) Unsubscribe(*model);
        model = std::move(value);
        if (model) Subscribe(*model);
    }

    /// The view's own animation to a state.
    virtual Routine TransitionAsync(TState /*state*/) { return {}; }
    /// Runs a transition in place of the one before.
    void TransitionRoutine(Routine routine) { sequence.Replace(*this, std::move(routine)); }

    Event<> OnDestroyed;

protected:
    virtual void Subscribe(TModel& model) = 0;
    virtual void Unsubscribe(TModel& model) = 0;
    virtual void OnViewCreated() {}
    virtual void OnViewDestroyed() {}

    std::shared_ptr<TModel> model;

private:
    RoutineSlot sequence;
};

}  // namespace Brennik::Tolvik
