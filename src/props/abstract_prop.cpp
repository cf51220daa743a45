/*
 * Works out which colliders belong to a prop, remembers its pose at creation, and switches those
 * colliders on request. A damageable prop answers a shot with a sound and refuses any other group.
 */
#include "props/abstract_prop.h"

#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {
namespace {

void SetAllEnabled(const std::vector<Ref<Collider>>& colliders, bool value) {
    for (const Ref<Collider>& collider : colliders) {
        if (collider) collider->SetEnabled(value);
    }
}

}  // namespace

void AbstractProp::OnValidate() {
    // Content that fills either list keeps both as given, even if the other is empty.
    if (colliders.empty() && triggers.empty()) {
        colliders = GetAllInChildren<Collider>(Include::Inactive);
        // The nearest prop at or above a collider owns it, so a nested prop keeps its own.
        std::erase_if(colliders,
                      [&](Ref<Collider> collider) { return collider->GetInParents<AbstractProp>() != this; });
        triggers = colliders;
    }
    JellyCollisionRegistry::Validate(colliders, false);
    JellyCollisionRegistry::Validate(triggers, true);
}

void AbstractProp::OnCreate() {
    // The pose is captured by value here, in world space but with local scale, and
    // RestoreInitialState puts it back.
    resetValues.AddAction(
        [this, position = object->Position(), rotation = object->Rotation(), scale = object->LocalScale()] {
            object->SetPose(position, rotation);
            object->SetLocalScale(scale);
        });
}

void AbstractProp::SetCollidersEnabled(bool value) { SetAllEnabled(colliders, value); }

void AbstractProp::SetTriggersEnabled(bool value) { SetAllEnabled(triggers, value); }

void DamageableProp::SetDamageableGroup(Ref<IDamageableGroup>) {
    Log::Error("Unsupported operation. {}.DamageableGroup cannot be assigned externally.", GetTypeInfo().Name());
}

void DamageableProp::TakeDamage(DamageData damage) {
    GameAudio::PlayWeaponMaterialHit(damage.WeaponName, materialType, damage.HitPoint);
}

}  // namespace Brennik::Tolvik
