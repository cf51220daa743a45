#pragma once

#include <functional>
#include <memory>

#include "engine/core/curve.h"
#include "engine/core/routine.h"

namespace Brennik::Tolvik {

/// Animates a value along a curve in real time, so a pause doesn't hold it.
template <class T>
class ValueSequence {
public:
    explicit ValueSequence(Curve shape = Curve::Linear(0, 0, 1, 1))
        : curve(std::make_shared<Curve>(std::move(shape))) {}

    void SetCurve(Curve shape) { *curve = std::move(shape); }

    /// Reports a value every frame, and the exact target last. The routine may outlive the sequence.
    Routine Run(T source, T target, float duration, std::function<void(T)> callback) const;
    /// Never beyond the source or the target.
    static T Calculate(T source, T target, float position);

private:
    std::shared_ptr<Curve> curve;
};

using IntSequence = ValueSequence<int>;
using FloatSequence = ValueSequence<float>;
using ColorSequence = ValueSequence<Color>;

}  // namespace Brennik::Tolvik
