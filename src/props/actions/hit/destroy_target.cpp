/*
 * Counts hits on a target and, at the one that reaches the limit, starts a routine that waits,
 * switches off the children, makes the body kinematic and plays a shatter sound. The reset action
 * clears the count and the mark that blocks further hits, and shows the children again.
 */
#include "props/actions/hit/destroy_target.h"

#include "engine/physics/rigid_body.h"
#include "platform/audio/game_audio.h"
#include "props/markers.h"

namespace Brennik::Tolvik {

REGISTER(HitActionDestroyTarget)

void HitActionDestroyTarget::OnCreate() {
    resetValues.AddAction([this] {
        hits = 0;
        markedToDestroy = false;
        SetChildrenActive(true);
        // A sequence still waiting out its delay would otherwise hide the children again after the
        // reset.
        StopAllRoutines();
    });
}

void HitActionDestroyTarget::Execute(DamageData damage) {
    // With hitsToDestroy at 10, nine hits return here and the tenth goes on; once marked, further
    // hits aren't even counted.
    if (markedToDestroy || ++hits < hitsToDestroy) return;
    markedToDestroy = true;
    Start(DestroySequence(!validateHit || damage.HitType == HitType::Valid));
}

Routine HitActionDestroyTarget::DestroySequence(bool hides) {
    if (destroyDelay > 0) co_await Seconds(destroyDelay);

    if (const Ref<IStabable> stabable = GetComponent<IStabable>()) stabable->ChangeStabableState(false);
    if (hides) {
        SetChildrenActive(false);
        if (const Ref<RigidBody> body = GetComponent<RigidBody>()) body->SetKinematic(true);
    }
    if (const Ref<IMaterialType> material = GetComponent<IMaterialType>()) {
        GameAudio::PlayObjectMaterialShatter(material->GetMaterialType(), Owner());
    } else {
        Log::Warning("SetObjectInactive: No IMaterialType-component found on '{}'", Name());
    }
}

void HitActionDestroyTarget::SetChildrenActive(bool value) const {
    for (const Ref<Object>& child : object->Children()) {
        if (const Ref<DontDestroyOnDestroy> survivor = child->GetComponent<DontDestroyOnDestroy>()) {
            survivor->Survive(value);
        } else {
            child->SetActive(value);
        }
    }
}

}  // namespace Brennik::Tolvik
