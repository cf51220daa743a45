#pragma once

#include "engine/canvas/button.h"

namespace Brennik::Tolvik {

/// Something that answers the back key.
class IBackTrigger {
public:
    virtual ~IBackTrigger() = default;

    virtual bool IsInteractable() const = 0;
    /// Under a dialog, which the key is then meant for.
    virtual bool IsCovered() const { return false; }
    virtual void Handle() = 0;
};

/// Hands the back key to every trigger that is interactable and not covered; with none interactable, the main menu
/// steps aside.
class BackWatcher final : public Component {
public:
    /// Harmless twice. A trigger that dies removes itself.
    static void Add(Ref<IBackTrigger> trigger);
    static void Remove(Ref<IBackTrigger> trigger);
    /// Sends the game to the background; it doesn't quit.
    static void Exit();

    void OnUpdate() override;
};

/// Lets the back key press a button, by default the one beside it, whenever a finger could.
class ButtonBackTrigger final : public Component, public IBackTrigger {
public:
    void OnCreate() override;

    bool IsInteractable() const override;
    bool IsCovered() const override;
    void Handle() override;

private:
    Ref<Button> button;

    REFLECT(ButtonBackTrigger, Component, button)
};

}  // namespace Brennik::Tolvik
