#pragma once

#include "engine/render/model.h"

namespace Brennik::Engine {

/// Shows one shape at many places around its object: a forest, a skyline, a shoal of clouds. Its motion is only for
/// the eye, and it casts no shadows unless told to.
class Scatter : public Model {
public:
    Scatter() { SetCastsShadow(false); }

    void OnValidate() override;

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

private:
    struct Place {
        float x = 0;
        float y = 0;
        float z = 0;
        Vec3 scale{1};
        float yaw = 0;  // degrees
        float roll = 0;

        REFLECT_RECORD(x, y, z, scale, yaw, roll)
    };

    Mat4 MatrixOf(size_t index) const;

    std::vector<Place> places;
    std::vector<Color> paints;  // the copies take them in turn
    float drift = 0;            // units a second along x
    float span = 200;           // a drifting copy that leaves this width comes in at its other end
    float bob = 0;              // units up and down
    float sway = 0;             // degrees to either side
    float period = 4;           // seconds for a bob or a sway; no two copies are in step

    REFLECT(Scatter, Model, places, paints, drift, span, bob, sway, period)
};

}  // namespace Brennik::Engine
