#pragma once

#include "common/damage.h"
#include "engine/core/curve.h"
#include "engine/render/skinned_model.h"

namespace Brennik::Engine {
class SoftBody;
}

namespace Brennik::Tolvik {

/// The marks that shots leave on the soft body of its object: dents, and bolts that stay in. They are only for the
/// eye, and are gone once the body is frozen, as it is between rounds.
class Wounds : public Component {
public:
    void OnCreate() override;

    void Add(const DamageData& hit);
    /// Takes over a shot's model, which must already stand where it is to stay, and carries it with the skin there.
    void Lodge(Ref<Object> shot, Vec3 hitPoint);

private:
    struct Wound {
        Dent deepest;
        float time = 0;
    };
    struct Lodged {
        Ref<Object> shot;
        size_t vertex = 0;
        Mat4 inShape;
        float time = 0;
    };

    void Follow();
    void Carry(const Lodged& lodged) const;
    void Heal();

    // A hit of `fullDamage` or more makes a dent of this size.
    float fullDamage = 20;
    float radius = 0.35f;
    float depth = 0.2f;
    float stainRadius = 0.1f;
    float stainShade = 0.6f;  // of the body's colour
    Vec3 towardsAudience;     // moves a dent, which would otherwise lie on the outline of a body seen from the side
    Curve depthOverTime;      // seconds since the hit; it stays at the last value
    Curve quiverOverTime;     // degrees, of a lodged shot

    Ref<SkinnedModel> model;
    Ref<SoftBody> softBody;
    std::vector<Wound> wounds;
    std::vector<Dent> dents;
    std::vector<Lodged> lodgedShots;

    REFLECT(Wounds, Component, fullDamage, radius, depth, stainRadius, stainShade, towardsAudience, depthOverTime,
            quiverOverTime)
};

}  // namespace Brennik::Tolvik
