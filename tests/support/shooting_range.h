#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/content.h"
#include "support/world_test.h"
#include "weapons/shooting/projectile_shooter.h"
#include "weapons/weapon_controller.h"

namespace Brennik::Tolvik {

/// Keeps the hits that its object takes.
struct Victim : Component, IDamageable, IDamageableGroup {
    Ref<IDamageableGroup> DamageableGroup() const override { return const_cast<Victim*>(this); }
    void SetDamageableGroup(Ref<IDamageableGroup>) override {}
    void TakeDamage(DamageData damage) override { hits.push_back(damage); }
    void CalculateDamage(DamageData) override {}

    std::vector<DamageData> hits;
};

/// A test with a hand that points along x, one unit above the origin.
class ShootingRange : public WorldTest {
protected:
    static constexpr int nobody = -1;  // the owner id of the hand

    /// One of the game's items, with some fields changed.
    void Equip(std::string_view item, std::string_view changes = "") {
        const std::string path = fmt::format("item{}", ++itemCount);
        Content::AddText(path, fmt::format("{{extends: weapons/items/{}, {}}}", item, changes));
        hand->Equip(nobody, LoadAsset<WeaponItem>(path));
    }

    static Ref<Victim> Wall(Vec3 center, Vec3 size) {
        const Ref<Object> wall = Spawn("{layer: Ground, components: {Collider: {}}}");
        wall->SetPosition(center);
        wall->GetComponent<Collider>()->SetSize(size);
        return wall->AddComponent<Victim>();
    }

    /// None when nothing is in the air.
    static Ref<RigidBody> LastShot() {
        const std::vector<Ref<IProjectile>> shots = Scenes::FindAll<IProjectile>();
        return shots.empty() ? nullptr : shots.back()->SceneObject()->GetComponent<RigidBody>();
    }

    const Ref<WeaponController> hand = Spawn(R"(
        position: [0, 1, 0]
        rotation: [0, 90, 0]
        components: {WeaponController: {weaponAnchor: Anchor}}
        children: {Anchor: {}})")
                                           ->GetComponent<WeaponController>();

private:
    int itemCount = 0;
};

}  // namespace Brennik::Tolvik
