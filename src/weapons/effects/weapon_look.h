#pragma once

#include "engine/physics/collider.h"
#include "engine/render/model.h"

namespace Brennik::Tolvik {

class WeaponShootingLimitations;

/// Shows another shape while the weapon above it can't fire, for one whose ammunition is in plain sight.
class SpentLook : public Component {
public:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Ref<Mesh> spentShape;

    Ref<Model> model;
    Ref<Mesh> loadedShape;
    Ref<WeaponShootingLimitations> limitations;

    REFLECT(SpentLook, Component, spentShape)
};

/// Slides a held weapon's model back through the hand, so that a lowered barrel rests on the floor and not in it.
class MuzzleClearance : public Component {
public:
    void OnLateUpdate() override;

private:
    Ref<Object> barrelEnd;
    LayerMask floors;
    float gap = 0.04f;

    REFLECT(MuzzleClearance, Component, barrelEnd, floors, gap)
};

}  // namespace Brennik::Tolvik
