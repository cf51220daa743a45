/*
 * Slides or shakes the parts of a widget one after another. A group collects and sorts the
 * animations below an object and records their rest poses; `Prepare` then jumps them to their
 * starting places, and `Transition` returns a routine that sets them off in turn.
 */
#include "ui/motion/widget_animation.h"

#include <algorithm>

#include "engine/canvas/box.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

namespace {

// Takes the list by value, so that the routine keeps its own copy even if the group goes first.
Routine Stagger(std::vector<Ref<IWidgetAnimation>> animations, WidgetAnimationTransition transition, float duration,
                float delayModifier) {
    for (const Ref<IWidgetAnimation>& animation : animations) {
        // Four animations in 2 seconds get 0.5 each; with a modifier of 0.5 they start 0.25 apart.
        const float share = duration / float(animations.size());
        if (animation) animation->Transition(transition, share);
        co_await Seconds(share * delayModifier);
    }
}

}  // namespace

void WidgetAnimationPosition::Sync() { restHeight = Box::Of(*object).Position().y; }

void WidgetAnimationPosition::Prepare(WidgetAnimationTransition transition) {
    if (transition != WidgetAnimationTransition::In) return;
    move.Kill();
    Box& box = Box::Of(*object);
    box.SetPosition({box.Position().x, restHeight + positionInModifier.y});
}

void WidgetAnimationPosition::Transition(WidgetAnimationTransition transition, float duration) {
    MoveTo(restHeight + (transition == WidgetAnimationTransition::Out ? positionOutModifier.y : 0), duration);
}

void WidgetAnimationPosition::MoveTo(float height, float duration) {
    const Ref<Box> box = &Box::Of(*object);
    move.Kill();
    // Starts from the present height, so a move that interrupts another doesn't jump.
    move = TweenValue(box, box->Position().y, height, duration,
                      [box](float y) { box->SetPosition({box->Position().x, y}); });
    move.SetEase(ease).InRealTime();
}

void WidgetAnimationShake::Transition(WidgetAnimationTransition transition, float duration) {
    if (transition == WidgetAnimationTransition::In) Tweens::Shake(Owner(), strength, duration, vibrato, randomness);
}

WidgetAnimationGroup::WidgetAnimationGroup(Ref<Object> context) {
    for (const Ref<IWidgetAnimation>& animation : context->GetAllInChildren<IWidgetAnimation>()) {
        // Among equals, the later one moves first.
        const auto place = std::find_if(animationWidgets.begin(), animationWidgets.end(), [&](const auto& other) {
            // Orders 2, 1 and 2 end up as 1, the second 2, then the first 2.
            return other->SortOrder() >= animation->SortOrder();
        });
        animationWidgets.insert(place, animation);
        // The present pose becomes the rest pose, so the group must be made while its widgets are
        // in place, before `Prepare` shifts them.
        animation->Sync();
    }
}

void WidgetAnimationGroup::Prepare(WidgetAnimationTransition transition) const {
    for (const Ref<IWidgetAnimation>& animation : animationWidgets) {
        if (animation) animation->Prepare(transition);
    }
}

Routine WidgetAnimationGroup::Transition(WidgetAnimationTransition transition, float duration,
                                         float delayModifier) const {
    return Stagger(animationWidgets, transition, duration, delayModifier);
}

REGISTER(WidgetAnimationPosition)
REGISTER(WidgetAnimationShake)

}  // namespace Brennik::Tolvik
