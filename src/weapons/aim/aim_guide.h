#pragma once

#include "engine/render/line.h"

namespace Brennik::Tolvik {

/// The short aiming line from a barrel. A shot wipes it away, and it fades back in.
class AimGuide : public Component {
public:
    void OnValidate() override;
    void OnCreate() override { lines = GetComponents<Line>(); }
    void OnLateUpdate() override;

    void OnShoot() { time = totalDuration; }

private:
    Ref<Object> barrelEnd;
    Ref<Object> weapon;
    float lineLenght = 1;
    int positionCount = 3;
    float totalDuration = 1;
    float fadeInDuration = 0.5f;  // the last part of the total

    std::vector<Ref<Line>> lines;  // a second one can give the first an outline
    float time = 0;

    REFLECT(AimGuide, Component, barrelEnd, weapon, lineLenght, positionCount, totalDuration, fadeInDuration)
};

}  // namespace Brennik::Tolvik
