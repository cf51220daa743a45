#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/object.h"

namespace Brennik::Engine {
class Group;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// Shows, hides and fades an object's `Group`, which takes no input while it is hidden or fading. It starts hidden.
class VisibilityGroup : public Tracked {
public:
    /// Gives the object a `Group` if it has none.
    explicit VisibilityGroup(Ref<Object> context);

    /// Also while it fades, either way.
    bool IsVisible() const;
    void SetVisibility(bool value);

    // These run in real time. Whoever starts a fade stops the one before.
    Routine AnimateIn(float duration) { return AnimateTo(true, duration); }
    Routine AnimateOut(float duration) { return AnimateTo(false, duration); }
    Routine AnimateTo(bool value, float duration);
    Routine Animate(float source, float target, float duration);

    /// After every `SetVisibility` and every fade, even one that changed nothing.
    Event<bool> OnVisibilityChanged;

private:
    void Apply(float alpha, bool takesInput);

    Ref<Group> group;
};

}  // namespace Brennik::Tolvik
