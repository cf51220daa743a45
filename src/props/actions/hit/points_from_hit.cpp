#include "engine/render/debug/debug_draw.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {

/// Scores a hit by the ring that it lands in. Without rings, every hit earns the target's full points.
class HitActionPointsFromHit : public HitAction, public ITargetScoreModifier {
public:
    void Execute(DamageData) override {}

    int Calculate(Vec3 hitPoint, int basePoints, bool& bullseye) const override {
        bullseye = false;
        if (hitZoneRadius.empty() || pointsPercentage.empty()) return basePoints;

        const float distance = glm::distance(hitPoint, Center());
        const auto ring = std::ranges::find_if(hitZoneRadius, [&](float radius) { return distance <= radius; });
        const size_t last = pointsPercentage.size() - 1;
        const size_t zone = ring == hitZoneRadius.end() ? last : std::min<size_t>(ring - hitZoneRadius.begin(), last);
        bullseye = ring == hitZoneRadius.begin();
        return RoundToInt(pointsPercentage[zone] * float(basePoints));
    }

    void OnGizmosSelected() override {
        Gizmos::SetColor({1, 1, 1, 0.5f});
        for (const float radius : hitZoneRadius) Gizmos::WireSphere(Center(), radius);
    }

private:
    Vec3 Center() const { return (centerObject ? centerObject : Owner())->Position(); }

    Ref<Object> centerObject;
    std::vector<float> hitZoneRadius;                                // ascending, in the world's units
    std::vector<float> pointsPercentage{1, 0.8f, 0.6f, 0.4f, 0.2f};  // the last also holds outside all rings

    REFLECT(HitActionPointsFromHit, HitAction, centerObject, hitZoneRadius, pointsPercentage)
};

REGISTER(HitActionPointsFromHit)

}  // namespace Brennik::Tolvik
