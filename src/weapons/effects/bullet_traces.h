#pragma once

#include "engine/render/line.h"

namespace Brennik::Tolvik {

/// Shows the path of one ray shot for a moment.
class WeaponLineRenderer : public Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void DrawLine(std::span<const Vec3> positions);

private:
    float duration = 0.2f;
    bool fadeOverTime = false;
    Curve fadeCurve;  // alpha, over the share of the time that is left

    Ref<Line> line;
    float time = 0;

    REFLECT(WeaponLineRenderer, Component, duration, fadeOverTime, fadeCurve)
};

/// Draws a ray weapon's shots on the lines below it, in turn.
class BulletTraces : public Component {
public:
    void DrawLine(std::span<const Vec3> positions);
    bool Initiated() const { return bool(GetInChildren<WeaponLineRenderer>()); }

private:
    size_t nextLineRenderer = 0;
};

}  // namespace Brennik::Tolvik
