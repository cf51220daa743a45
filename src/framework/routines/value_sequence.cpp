/*
 * Moves a value along a curve frame by frame, then reports the target itself, whatever the curve
 * ends on.
 */
#include "framework/routines/value_sequence.h"

#include "engine/core/time.h"

namespace Brennik::Tolvik {

namespace {

template <class T>
Routine Animate(std::shared_ptr<const Curve> curve, T source, T target, float duration,
                std::function<void(T)> callback) {
    // A duration of zero or less skips the loop, and with it the division, and reports only the
    // target.
    for (float elapsed = 0; duration > 0 && elapsed <= duration;) {
        elapsed += Time::RealDelta();
        // The last step may overshoot: 1.2 of 1 second counts as 1.
        const float position = curve->Evaluate(Clamp01(elapsed / duration));
        if (callback) callback(ValueSequence<T>::Calculate(source, target, position));
        co_await NextFrame();
    }
    if (callback) callback(target);
}

}  // namespace

template <class T>
Routine ValueSequence<T>::Run(T source, T target, float duration, std::function<void(T)> callback) const {
    return Animate<T>(curve, source, target, duration, std::move(callback));
}

template <class T>
T ValueSequence<T>::Calculate(T source, T target, float position) {
    if constexpr (std::is_integral_v<T>) {
        // Fractions are cut off: from 0 to 10, position 0.99 gives 9.
        return TruncateToInt(Lerp<double>(source, target, position));
    } else {
        return Lerp(source, target, position);
    }
}

// The template bodies are visible only here, so each usable type needs its instantiation.
template class ValueSequence<int>;
template class ValueSequence<float>;
template class ValueSequence<Color>;

}  // namespace Brennik::Tolvik
