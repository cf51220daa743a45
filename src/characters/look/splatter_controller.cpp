/*
 * Keeps one copy of each wound effect per character and plays it again for every hit. The copies
 * are made at creation, live outside the character's hierarchy, and are dyed in its current colour
 * just before each play. Because they are detached, they have to be destroyed along with the
 * component.
 */
#include "characters/look/splatter_controller.h"

#include "characters/look/character_visuals.h"
#include "engine/render/renderer.h"
#include "stage/camera/camera_shake.h"
#include "stage/effects/particle_effects.h"

namespace Brennik::Tolvik {

REGISTER(SplatterController)

void SplatterController::OnCreate() {
    hitWoundEffect = Copy(hitWoundEffectTemplate, " Hit Wound Effect");
    exitWoundEffect = Copy(exitWoundEffectTemplate, " Exit Wound Effect");
    headShotEffect = Copy(headShotEffectTemplate, " Head Shot Effect");
}

void SplatterController::OnDestroy() {
    // Nothing else here ties the copies' lifetime to the character's, since `Copy` takes them out
    // from under it.
    for (const Ref<ParticleEffect>& effect : {hitWoundEffect, exitWoundEffect, headShotEffect}) {
        if (effect) Destroy(effect->Owner());
    }
}

Ref<ParticleEffect> SplatterController::Copy(const Template& original, const char* role) const {
    // In the character's own scene, which need not be the active one, but not carried along by its root.
    const Ref<ParticleEffect> effect = Instantiate<ParticleEffect>(original, Owner());
    effect->Owner()->SetParent({}, Keep::World);
    effect->Owner()->SetName(Name() + role);
    return effect;
}

ParticleEffect& SplatterController::Dyed(Ref<ParticleEffect> effect) const {
    // Read at every play, so a colour changed after creation shows in the next spray. Renderers
    // tagged "Undyed" keep their own.
    const Color color = GetComponent<CharacterVisuals>()->MainColor();
    for (const Ref<Renderer>& drops : effect->GetAllInChildren<Renderer>()) {
        if (drops->Owner()->Tag() != "Undyed") drops->SetTint(color);
    }
    return *effect;
}

void SplatterController::ExitWound(const DamageData& damageData) {
    // A zero exit point stands for none, and both sprays then start where the shot went in: one
    // back against its direction, the other onwards along it.
    const Vec3 exitPoint = damageData.ExitPoint == Vec3() ? damageData.HitPoint : damageData.ExitPoint;
    Dyed(hitWoundEffect).Play(damageData.HitPoint, -damageData.Direction);
    Dyed(exitWoundEffect).Play(exitPoint, damageData.Direction);
    CameraShakeLocator::Service()->Shake(CameraShakeType::Light);
}

void SplatterController::HeadShot() {
    // Without a head there is neither spray nor camera shake.
    if (!head) return;
    // Moved under the head on every call, as the head may have been replaced since the last one.
    headShotEffect->Owner()->SetParent(head);
    Dyed(headShotEffect).Play(head->Position(), -head->Up());
    CameraShakeLocator::Service()->Shake(CameraShakeType::Default);
}

void SplatterController::HeadShot(Ref<Object> newHead) {
    // Kept, so later calls without an argument use the new head too.
    head = newHead;
    HeadShot();
}

}  // namespace Brennik::Tolvik
