#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

ENUMERATION(WidgetAnimationTransition, Out, In)

/// One element's share of a widget's entrance or exit.
class IWidgetAnimation {
public:
    virtual ~IWidgetAnimation() = default;

    /// The lowest moves first.
    virtual int SortOrder() const = 0;
    /// Jumps to where the transition starts.
    virtual void Prepare(WidgetAnimationTransition /*transition*/) {}
    /// Takes the present pose as the one to rest in.
    virtual void Sync() {}
    virtual void Transition(WidgetAnimationTransition transition, float duration) = 0;
};

/// A widget animation that a designer places and orders.
class AbstractWidgetAnimation : public Component, public IWidgetAnimation {
public:
    int SortOrder() const final { return sortOrder; }

private:
    int sortOrder = 0;

    REFLECT(AbstractWidgetAnimation, Component, sortOrder)
};

/// Slides its object up or down, into its place and out of it.
class WidgetAnimationPosition final : public AbstractWidgetAnimation {
public:
    void Prepare(WidgetAnimationTransition transition) override;
    void Sync() override;
    void Transition(WidgetAnimationTransition transition, float duration) override;

private:
    void MoveTo(float height, float duration);

    Ease ease = Ease::InOutSine;
    Vec3 positionInModifier{0};  // of these two, only the height counts
    Vec3 positionOutModifier{0};
    float restHeight = 0;  // from its anchor, so that it holds in a window of any size
    Tween move;

    REFLECT(WidgetAnimationPosition, AbstractWidgetAnimation, ease, positionInModifier, positionOutModifier)
};

/// Shakes its object on the way in.
class WidgetAnimationShake final : public AbstractWidgetAnimation {
public:
    void Transition(WidgetAnimationTransition transition, float duration) override;

private:
    float strength = 8;
    int vibrato = 10;
    float randomness = 90;

    REFLECT(WidgetAnimationShake, AbstractWidgetAnimation, strength, vibrato, randomness)
};

/// Staggers the animations that are active below an object when it is made.
class WidgetAnimationGroup {
public:
    WidgetAnimationGroup() = default;
    explicit WidgetAnimationGroup(Ref<Object> context);

    void Prepare(WidgetAnimationTransition transition) const;
    /// Each gets an equal share of `duration`. A `delayModifier` below 1 overlaps them; above 1 it leaves gaps.
    Routine Transition(WidgetAnimationTransition transition, float duration, float delayModifier) const;

private:
    std::vector<Ref<IWidgetAnimation>> animationWidgets;  // in the order in which they move
};

}  // namespace Brennik::Tolvik
