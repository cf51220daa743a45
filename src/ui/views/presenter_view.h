#pragma once

#include <optional>

#include "framework/presentation/presenter.h"
#include "ui/views/visibility_group.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// The root of a screen: hidden, though still active, until its presenter shows it.
class AbstractPresenterView : public Component, public IPresenterView {
public:
    void OnCreate() final;
    void OnDestroy() final { OnViewDestroyed(); }

    bool IsVisible() const { return visibilityGroup && visibilityGroup->IsVisible(); }
    void Visibility(bool value) override;
    Routine ShowSequence() override;
    Routine HideSequence() override;
    /// All on and below its object, inactive ones too. They are collected anew after each hiding.
    const std::vector<Ref<IUIWidget>>& Widgets();

    /// Real seconds, which a fresh press cuts short.
    static Routine SkippableWait(float duration);
    static Routine WaitForAnyInput();
    /// The same, behind the tap-to-continue prompt.
    static Routine WaitForTap();
    /// Multiplied by `modifier` while the player holds a finger down.
    static float RushedDuration(float duration, float modifier);

protected:
    virtual void OnVisibilityChanged(bool /*isVisible*/) {}
    virtual void OnViewCreated() {}
    virtual void OnViewDestroyed() {}

private:
    void Propagate(bool isVisible);

    std::optional<VisibilityGroup> visibilityGroup;
    std::optional<std::vector<Ref<IUIWidget>>> widgets;
};

/// A view that only shows and hides.
class EmptyPresenterView final : public AbstractPresenterView {};

}  // namespace Brennik::Tolvik
