/*
 * Maps progress from 0 to 1 onto eased progress. Each family is written once in its "in" form, and
 * `Out` and `InOut` derive the other two by mirroring it. `Eased` picks the combination and
 * settles the ends itself, so the shapes are only given values from 0 to 1.
 */
#include "engine/motion/ease.h"

#include "engine/core/math.h"

namespace Brennik::Engine {
namespace {

// Penner's easing equations, each in its "in" form.
using Shape = float (*)(float);

float Sine(float t) { return 1 - std::cos(t * Pi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Expo(float t) { return std::exp2(10 * (t - 1)); }
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }
float Elastic(float t) { return Expo(t) * std::cos((t - 1) * 2 * Pi / 0.3f); }

float Back(float t) {
    constexpr float overshoot = 1.70158f;
    // Negative until t is about 0.63, so the movement first backs away: at 0.5 it gives about
    // -0.088.
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Bounce(float t) {
    // Time runs backwards from the landing. The four arcs peak at 1, 1/4, 1/16 and 1/64 and meet
    // at zero where `fall` is 1, 2 and 2.5.
    const float fall = (1 - t) * 2.75f;
    if (fall < 1) return 1 - Quad(fall);
    if (fall < 2) return 0.25f - Quad(fall - 1.5f);
    if (fall < 2.5f) return 0.0625f - Quad(fall - 2.25f);
    return 0.015625f - Quad(fall - 2.625f);
}

float Out(Shape shape, float t) { return 1 - shape(1 - t); }
// Two half-size copies, the second turned around: `Quad` gives 0.125 at 0.25 and 0.875 at 0.75.
float InOut(Shape shape, float t) { return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2; }

/// Arrives early and rests there.
float Hurried(float t) { return Clamp01(t * 1.7f); }

}  // namespace

float Eased(Ease ease, float t) {
    // Needed for exact ends: `Expo` alone would give 2^-10 at 0, leaving a small jump at the
    // start.
    if (t <= 0 || t >= 1) return Clamp01(t);
    switch (ease) {
        using enum Ease;
        case InSine: return Sine(t);
        case OutSine: return Out(Sine, t);
        case InOutSine: return InOut(Sine, t);
        case InQuad: return Quad(t);
        case OutQuad: return Out(Quad, t);
        case InOutQuad: return InOut(Quad, t);
        case InCubic: return Cubic(t);
        case OutCubic: return Out(Cubic, t);
        case InOutCubic: return InOut(Cubic, t);
        case InExpo: return Expo(t);
        case OutExpo: return Out(Expo, t);
        case InOutExpo: return InOut(Expo, t);
        case InCirc: return Circ(t);
        case OutCirc: return Out(Circ, t);
        case InOutCirc: return InOut(Circ, t);
        case InBack: return Back(t);
        case OutBack: return Out(Back, t);
        case InOutBack: return InOut(Back, t);
        case InElastic: return Elastic(t);
        case OutElastic: return Out(Elastic, t);
        case InOutElastic: return InOut(Elastic, t);
        case InBounce: return Bounce(t);
        case OutBounce: return Out(Bounce, t);
        case InOutBounce: return InOut(Bounce, t);
        // The flash eases reach 1 at t = 1 / 1.7, about 0.59, and stay there.
        case Flash: return Hurried(t);
        case InFlash: return Quad(Hurried(t));
        case OutFlash: return Out(Quad, Hurried(t));
        case InOutFlash: return InOut(Quad, Hurried(t));
        case Linear: break;
    }
    return t;
}

}  // namespace Brennik::Engine
