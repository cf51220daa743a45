/*
 * Sets a `Group`'s alpha and input together, at once or over time. Both ways end in
 * `SetVisibility`, which raises the event after the state has changed.
 */
#include "ui/views/visibility_group.h"

#include "engine/canvas/group.h"
#include "framework/routines/value_sequence.h"

namespace Brennik::Tolvik {

VisibilityGroup::VisibilityGroup(Ref<Object> context) : group(context->GetComponent<Group>()) {
    if (!group) group = context->AddComponent<Group>();
    SetVisibility(false);
}

bool VisibilityGroup::IsVisible() const { return group->Alpha() > 0; }

void VisibilityGroup::SetVisibility(bool value) {
    Apply(value ? 1 : 0, value);
    OnVisibilityChanged(value);
}

// Starts from the current alpha, so hiding a group that is at 0.4 goes on from 0.4 without a jump,
// though it still takes the full duration.
Routine VisibilityGroup::AnimateTo(bool value, float duration) {
    co_await Animate(group->Alpha(), value ? 1 : 0, duration);
}

Routine VisibilityGroup::Animate(float source, float target, float duration) {
    Apply(source, false);
    if (!Approximately(source, target)) {
        co_await FloatSequence().Run(source, target, duration, [group = group](float alpha) {
            if (group) group->SetAlpha(alpha);
        });
    }
    // Lands on exactly 0 or 1 and gives input back only when shown. It also runs when the fade was
    // skipped, so listeners still hear of it.
    SetVisibility(target > 0);
}

void VisibilityGroup::Apply(float alpha, bool takesInput) {
    group->SetAlpha(alpha);
    group->SetBlocksInput(takesInput);
    group->SetInteractable(takesInput);
}

}  // namespace Brennik::Tolvik
