#pragma once

#include <string>

#include "engine/canvas/pointers.h"

namespace Brennik::Engine {

/// Raises `Clicked` when a finger is put down and lifted on it. It squashes under the finger and springs back like
/// jelly, without touching its object's transform. Not being interactable doesn't change its look.
class Button : public PointerTarget {
public:
    Event<> Clicked;

    bool IsPressable() const override { return true; }
    float FeedbackScale() const override;
    void OnHover(bool over) override;
    void OnPress() override;
    void OnRelease() override;
    void OnClick() override;
    void OnValidate() override;

private:
    void RunCommand();
    void SpringTo(float scale);

    std::string command;   // a registered command, run on the nearest component that has it...
    Node argument;         // ...with this, if it takes one...
    Ref<Object> target;    // ...from this object upwards, or else from its own
    float squash = 0.08f;  // the share of its size that it loses under a finger

    float springFrom = 1;
    float springTo = 1;
    double springStart = 0;

    REFLECT(Button, PointerTarget, command, argument, target, squash)
};

}  // namespace Brennik::Engine
