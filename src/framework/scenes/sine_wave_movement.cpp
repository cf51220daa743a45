/*
 * Moves its object along the up axis by a sine of the time since its start. Each update computes
 * the position afresh from the stored start, so rounding doesn't add up, but a move made by other
 * code is overwritten.
 */
#include "engine/scene/component.h"

namespace Wendrel {

using namespace Brennik::Engine;

ENUMERATION(SineModes, Normal, BounceUp, BounceUpWithPause, UIAlertThrob)

/// Bobs its object up and down.
class SineWaveMovement final : public Component {
public:
    void OnStart() override {
        startPos = Owner()->Position();
        startTime = Time::Now();
    }
    void OnUpdate() override {
        const float sine = std::sin((Time::Now() - startTime) / period);
        Owner()->SetPosition(startPos + Axis::Up * Shape(sine) * amplitude);
    }

private:
    float Shape(float sine) const {
        switch (sineModes) {
            case SineModes::BounceUp: return std::abs(sine);
            case SineModes::BounceUpWithPause: return Clamp01(sine);
            // At amplitude 5 the offset stays between 3 and 5.
            case SineModes::UIAlertThrob: return std::clamp(sine, 0.6f, 1.0f);
            default: return sine;
        }
    }

    Vec3 startPos{0};
    float startTime = 0;
    float amplitude = 5;
    // A full cycle at 0.5 takes 2π * 0.5, about 3.14 seconds.
    float period = 0.5f;  // seconds for one radian
    SineModes sineModes = SineModes::Normal;

    REFLECT(SineWaveMovement, Component, amplitude, period, sineModes)
};

REGISTER(SineWaveMovement)

}  // namespace Wendrel
