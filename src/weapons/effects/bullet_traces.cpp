/*
 * Shows a shot's path on a line for a short time. Shots take the child lines in turn, so an
 * earlier trace can finish while a new one starts.
 */
#include "weapons/effects/bullet_traces.h"

namespace Brennik::Tolvik {

REGISTER(WeaponLineRenderer)
REGISTER(BulletTraces)

void WeaponLineRenderer::OnCreate() {
    line = GetComponent<Line>();
    line->SetEnabled(false);
}

void WeaponLineRenderer::OnUpdate() {
    if (time <= 0) return;
    time = std::max(time - Time::Delta(), 0.0f);
    // The share falls from 1 to 0, so the curve is read from right to left.
    if (fadeOverTime) line->SetAlpha(fadeCurve.Evaluate(time / duration));
    line->SetEnabled(time > 0);
}

void WeaponLineRenderer::DrawLine(std::span<const Vec3> positions) {
    line->points.assign(positions.begin(), positions.end());
    line->SetEnabled(true);
    time = duration;
}

void BulletTraces::DrawLine(std::span<const Vec3> positions) {
    const std::vector<Ref<WeaponLineRenderer>> lines = GetAllInChildren<WeaponLineRenderer>();
    // With 3 lines, shots use 0, 1, 2, 0; reusing a line replaces its points and restarts its
    // time.
    if (!lines.empty()) lines[nextLineRenderer++ % lines.size()]->DrawLine(positions);
}

}  // namespace Brennik::Tolvik
