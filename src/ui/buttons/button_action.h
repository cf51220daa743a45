#pragma once

#include "engine/scene/component.h"
#include "framework/presentation/action_broadcaster.h"
#include "ui/buttons/action_keys.h"

namespace Brennik::Tolvik {

/// Answers a click on the `Button` beside it with a sound, if an audio trigger is there too, and a short shake.
class AbstractButton : public Component {
public:
    void OnCreate() final;

    bool IsInteractable() const;
    void SetInteractable(bool value);
    /// Stops listening to the button, for an owner that tears it down.
    void Destroy();

protected:
    virtual void OnInteractableChanged(bool /*value*/) {}
    virtual void OnCreated() {}
    virtual void OnButtonInteract() = 0;

private:
    void OnClick();
};

/// A button that raises its `key`; the presenter of the view above it gets that without any wiring.
template <class T>
class AbstractButtonAction : public AbstractButton, public IButtonAction<T> {
public:
    T Key() const { return key; }
    void SetKey(T value) { key = value; }

protected:
    void OnButtonInteract() override { this->OnInteract(key); }

private:
    T key{};

    REFLECT(AbstractButtonAction, AbstractButton, key)
};

/// A button of a game or of its result screen.
class GameplayButtonAction : public AbstractButtonAction<GameplayActions> {};

/// A button of a menu screen.
class MenuSectionButtonAction : public AbstractButtonAction<MenuSectionActions> {};

/// A button that stands for an entry of a list.
class IndexButtonAction : public AbstractButtonAction<int> {};

}  // namespace Brennik::Tolvik
