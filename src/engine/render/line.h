#pragma once

#include "engine/render/renderer.h"
#include "engine/render/stamps.h"

namespace Brennik::Engine {

/// A strip through some points that always faces the camera.
class Ribbon : public Renderer {
public:
    float width = 0.05f;
    Curve widthAlong = Curve::Constant(1);  // these two run from 0 at the first point to 1 at the last
    Gradient color;
    Stamp stamp = Stamp::Band;
    float spacing = 0;  // above 0, the stamp is dotted along the way at this distance
    float scroll = 0;   // units a second at which the dots travel
    bool additive = false;
    bool onTop = false;  // shows through what stands in front
    int order = 0;

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

protected:
    virtual std::vector<Vec3> WorldPoints() const = 0;

    REFLECT(Ribbon, Renderer, width, widthAlong, color, stamp, spacing, scroll, additive, onTop, order)
};

/// A ribbon through given points.
class Line : public Ribbon {
public:
    std::vector<Vec3> points;
    bool worldSpace = true;
    bool loop = false;

protected:
    std::vector<Vec3> WorldPoints() const override;

    REFLECT(Line, Ribbon, points, worldSpace, loop)
};

/// A ribbon from its object back along the way that it came.
class Trail : public Ribbon {
public:
    void OnLateUpdate() override;
    void OnDisable() override;

    /// After a jump that should leave no mark.
    void Clear() { marks.clear(); }

    float time = 0.25f;  // scaled seconds for which a place stays
    float minDistance = 0.05f;

protected:
    std::vector<Vec3> WorldPoints() const override;

private:
    struct Mark {
        Vec3 position;
        float time;
    };

    std::vector<Mark> marks;  // the oldest first

    REFLECT(Trail, Ribbon, time, minDistance)
};

}  // namespace Brennik::Engine
