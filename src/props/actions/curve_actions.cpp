#include "engine/render/line.h"
#include "props/actions/action.h"

namespace Brennik::Tolvik {

/// Draws a cubic curve through the level, for targets to ride along.
class ActivateActionDrawBezierCurve : public ActivateAction {
public:
    void Initialize() override { lineRenderer->points = Points(); }
    void Activate() override {}

    /// From just after the first control point to the last.
    std::vector<Vec3> Points() const {
        const int count = std::clamp(numPoints, 1, mostPoints);
        std::vector<Vec3> points;
        for (int i = 1; i <= count; ++i) {
            const float t = float(i) / float(count);
            const float u = 1 - t;
            points.push_back(u * u * u * point0->Position() + 3 * u * u * t * point1->Position() +
                             3 * u * t * t * point2->Position() + t * t * t * point3->Position());
        }
        return points;
    }

private:
    static constexpr int mostPoints = 150;

    Ref<Line> lineRenderer;
    Ref<Object> point0, point1, point2, point3;
    int numPoints = mostPoints;

    REFLECT(ActivateActionDrawBezierCurve, ActivateAction, lineRenderer, point0, point1, point2, point3, numPoints)
};

/// Steps its object along the curve that is nearest to it in the level's tree, and stays at the end.
class TickActionFollowBezierCurve : public TickAction {
public:
    void Initialize() override {
        Ref<ActivateActionDrawBezierCurve> curve;
        for (Ref<Object> ancestor = Owner(); ancestor && !curve; ancestor = ancestor->Parent()) {
            curve = ancestor->GetInChildren<ActivateActionDrawBezierCurve>();
        }
        if (!curve) curve = Scenes::Find<ActivateActionDrawBezierCurve>();
        if (curve) positions = curve->Points();
    }

    void Tick() override {
        timer += Time::Delta();
        if (timer <= timeStep) return;
        timer = 0;
        if (positions.empty()) return Log::Info("No linerenderer found");
        index = std::min(index + 1, positions.size() - 1);
        object->SetPosition(positions[index]);
    }

private:
    float timeStep = 0.02f;  // at most one step is taken in a frame

    std::vector<Vec3> positions;
    float timer = 0;
    size_t index = 0;

    REFLECT(TickActionFollowBezierCurve, TickAction, timeStep)
};

REGISTER(ActivateActionDrawBezierCurve)
REGISTER(TickActionFollowBezierCurve)

}  // namespace Brennik::Tolvik
