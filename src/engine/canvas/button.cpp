/*
 * Works out the button's squash from the clock and turns a click into an event and a command. The
 * pointer callbacks just set the ends and the start of a damped spring. FeedbackScale computes the
 * present scale from these whenever it is asked, so nothing is updated per frame.
 */
#include "engine/canvas/button.h"

namespace Brennik::Engine {
namespace {

constexpr float SpringDamping = 11;    // per second
constexpr float SpringFrequency = 30;  // radians per second
constexpr float HoverShare = 0.4f;     // of the squash, which it swells by under the mouse

}  // namespace

REGISTER(Button)

float Button::FeedbackScale() const {
    const auto elapsed = float(Time::PreciseRealNow() - springStart);
    // 0.1 s after a release from 0.92 the weight is about 0.333 * -0.99 = -0.33, so the scale
    // swings past 1 to about 1.026. A clamped interpolation would lose that swing.
    return LerpUnclamped(springTo, springFrom,
                         std::exp(-SpringDamping * elapsed) * std::cos(SpringFrequency * elapsed));
}

void Button::OnHover(bool over) { SpringTo(over ? 1 + squash * HoverShare : 1); }

// Equal ends give this scale at any time, so springStart can stay as it is.
void Button::OnPress() { springFrom = springTo = 1 - squash; }

void Button::OnRelease() { SpringTo(1); }

void Button::OnClick() {
    Clicked();
    if (!command.empty()) RunCommand();
}

void Button::OnValidate() {
    if (command.empty()) return;
    if (!Types::IsCommand(command)) {
        throw ContentError(fmt::format("the button '{}' has the unknown command '{}'", Name(), command));
    }
    if (!Types::TakesArgument(command, argument)) {
        throw ContentError(fmt::format("the button '{}' gives its command '{}' the wrong argument", Name(), command));
    }
}

void Button::RunCommand() {
    for (const Ref<Component>& component : (target ? target : Owner())->GetAllInParents<Component>()) {
        if (Types::RunCommand(*component, command, argument)) return;
    }
    Log::Missing("receiver of the command", command);
}

void Button::SpringTo(float scale) {
    // Read while the old ends and start still stand, so that a motion cut short goes on from its
    // present scale.
    springFrom = FeedbackScale();
    springTo = scale;
    springStart = Time::PreciseRealNow();
}

}  // namespace Brennik::Engine
