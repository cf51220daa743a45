#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "framework/presentation/action_broadcaster.h"
#include "framework/routines/routine_slot.h"

namespace Brennik::Tolvik {

/// What a presenter needs of the component that it drives.
class IPresenterView {
public:
    virtual ~IPresenterView() = default;
    /// Shows or hides it at once.
    virtual void Visibility(bool value) = 0;
    virtual Routine ShowSequence() = 0;
    virtual Routine HideSequence() = 0;
};

/// The part of a presenter that depends on neither its view's type nor its keys'.
class PresenterBase : public Tracked {
public:
    PresenterBase(const PresenterBase&) = delete;
    PresenterBase& operator=(const PresenterBase&) = delete;

    /// Whether the view's buttons reach the presenter.
    bool IsInteractable() const { return isInteractable; }

    /// Shows or hides the view at once, and switches interaction with it.
    virtual void Visibility(bool value);
    /// Fades the view in, then switches interaction on.
    Routine ShowSequence();
    /// Switches interaction off, then fades the view out.
    Routine HideSequence();
    /// What a menu section does once it is shown.
    virtual Routine OpenSequence() { return {}; }
    /// Runs a routine on the view in place of the one before; without a view, nothing.
    void Sequence(Routine next);

protected:
    PresenterBase() = default;

    void SetInteractionEnabled(bool hasFocus);
    /// `presenter` is the type that a missing view's warning names.
    void Attach(Ref<Component> view, const std::type_info& presenter);

private:
    virtual void Connect(bool connected) = 0;

    Ref<Component> host;
    Ref<IPresenterView> hostView;
    RoutineSlot routine;
    bool isInteractable = false;
};

/// The logic of one screen: it drives a view and gets the keys of the view's buttons. A presenter attaches its view in
/// its constructor, with `QuickAttachView` or `SetView`.
template <class TView, class TKey>
class AbstractPresenter : public PresenterBase, public IBroadcastReciever<TKey> {
public:
    /// Ends in the frame after a key that passes the test. Of several keys in one frame, the last decides.
    Routine WaitForEvent(std::function<bool(TKey)> validate) {
        bool isCompleted = false;
        const Tracked listener;
        this->OnBroadcast.Add(&listener, [&](TKey key) { isCompleted = validate(key); });
        while (!isCompleted) co_await NextFrame();
    }

    Routine WaitForAnyEvent(std::function<void(TKey)> resultCallback = {}) {
        TKey result{};
        co_await WaitForEvent([&](TKey key) {
            result = key;
            return true;
        });
        if (resultCallback) resultCallback(result);
    }

protected:
    /// Gets every key while interaction is on.
    virtual void OnPresenterBroadcast(TKey /*key*/) {}

    void SetView(Ref<TView> value) { SetView(value, typeid(*this)); }
    void SetView(Ref<TView> value, const std::type_info& presenter) {
        view = value;
        Attach(value, presenter);
        broadcaster = ActionBroadcaster<TKey>(value ? value->Owner() : nullptr);
    }
    /// Attaches the first active view of that type in the loaded scenes.
    template <class V = TView>
    void QuickAttachView() {
        SetView(Scenes::Find<V>());
    }

    Ref<TView> view;

private:
    void Connect(bool connected) final {
        broadcaster.Listen(this, connected);
        if (connected) {
            this->OnBroadcast.Add(this, &AbstractPresenter::OnPresenterBroadcast);
        } else {
            this->OnBroadcast.Remove(this, &AbstractPresenter::OnPresenterBroadcast);
        }
    }

    ActionBroadcaster<TKey> broadcaster;
};

/// A presenter whose keys are flags and which finds its view by itself.
template <class TView>
class AbstractAutoPresenter : public AbstractPresenter<TView, bool> {
protected:
    /// Takes the concrete presenter's type, which a base's constructor can't see yet.
    explicit AbstractAutoPresenter(const std::type_info& presenter) { this->SetView(Scenes::Find<TView>(), presenter); }
};

}  // namespace Brennik::Tolvik
