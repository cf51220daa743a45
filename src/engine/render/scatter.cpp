/*
 * Turns one shape into a mesh draw per place, with drift, bob and sway worked out from the clock
 * alone, so bounds and draws need no update step and keep no state between frames.
 */
#include "engine/render/scatter.h"

#include <numbers>

#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {

REGISTER(Scatter)

namespace {

constexpr double goldenAngle = 2.39996;  // its multiples never fall into a pattern

}  // namespace

void Scatter::OnValidate() {
    if (span <= 0 || period <= 0) throw ContentError("a Scatter's span and period must be above 0");
}

Mat4 Scatter::MatrixOf(size_t index) const {
    const Place& place = places[index];
    const double now = Time::Now();
    const double phase = now / period * 2 * std::numbers::pi + double(index) * goldenAngle;
    // The remainder lies within half a span of 0: with a span of 200, a copy at 110 shows at -90.
    // Without drift, x is left as it is, even beyond the span.
    const float x = drift == 0 ? place.x : float(std::remainder(place.x + drift * now, double(span)));

    const Vec3 position(x, place.y + bob * float(std::sin(phase)), place.z);
    const Quat rotation = FromEuler({0, place.yaw, place.roll + sway * float(std::cos(phase))});
    return object->Matrix() * Compose(position, rotation, place.scale);
}

std::optional<Bounds> Scatter::WorldBounds() const {
    std::optional<Bounds> all;
    for (size_t i = 0; i < places.size() && GetShape(); ++i) {
        const Bounds bounds = GetShape()->LocalBounds().Transformed(MatrixOf(i));
        if (!all) all = bounds;
        all->Encapsulate(bounds);
    }
    return all;
}

void Scatter::Submit(DrawList& list) const {
    if (!GetShape() || places.empty()) return;
    MeshDraw draw = Describe();
    for (size_t i = 0; i < places.size(); ++i) {
        draw.toWorld = MatrixOf(i);
        draw.bounds = GetShape()->LocalBounds().Transformed(draw.toWorld);
        // A negative determinant means that the matrix turns the triangles' winding around.
        draw.mirrored = glm::determinant(Mat3(draw.toWorld)) < 0;
        // Without paints, the copies keep the paint that Describe gave.
        if (!paints.empty()) draw.paint = paints[i % paints.size()].Rgba();
        list.meshes.push_back(draw);
    }
}

}  // namespace Brennik::Engine
