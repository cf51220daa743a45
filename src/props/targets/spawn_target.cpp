/*
 * Turns damage on a target into counted hits with a score. Activate links the sub-targets, so that
 * their hits arrive in TakeDamage like direct ones. TakeDamage runs the actions and passes hits in
 * play to CountHit, which adds up the modifiers and raises OnHit. Deactivate cuts the links again.
 */
#include "props/targets/spawn_target.h"

#include "platform/audio/game_audio.h"
#include "props/actions/collision_actions.h"
#include "props/targets/target_hints.h"

namespace Brennik::Tolvik {

REGISTER(SpawnSubTarget)
REGISTER(SpawnTarget)

Ref<SpawnTarget> SpawnTarget::Of(const Template& original) {
    const Ref<SpawnTarget> target = original->GetComponent<SpawnTarget>();
    if (!target) throw ContentError(fmt::format("'{}' has no SpawnTarget on its root", original.Name()));
    return target;
}

void SpawnTarget::OnCreate() {
    DamageableProp::OnCreate();
    stateModifiers = GetAllInChildren<IStateStateModifier>();
}

ActionPlayer& SpawnTarget::Actions() {
    // Made on first use, so a reset or a hit before activation finds one too.
    if (!actionPlayer) actionPlayer = ActionPlayer(Owner());
    return *actionPlayer;
}

void SpawnTarget::Activate() {
    subTargets = GetAllInChildren<SpawnSubTarget>(Include::Inactive);
    for (const Ref<SpawnSubTarget>& subTarget : subTargets) {
        subTarget->Initialize();
        subTarget->OnHit.Add(this, &SpawnTarget::TakeDamage);
    }
    Actions().Activate();
}

void SpawnTarget::Deactivate() {
    for (const Ref<SpawnSubTarget>& subTarget : subTargets) {
        if (subTarget) subTarget->OnHit.Remove(this, &SpawnTarget::TakeDamage);
    }
}

void SpawnTarget::Reset() {
    Actions().Restore();
    RestoreInitialState();
}

void SpawnTarget::TakeDamage(DamageData damage) {
    DamageableProp::TakeDamage(damage);
    if (GetComponent<CollisionActionBounceAwayFromTarget>()) GameAudio::DuckQuack(Position(), hits);
    if (damage.HitType == HitType::Valid) damage.HitType = hitType;
    Actions().Hit(damage);
    // A hit after the target has left play still runs its actions, but neither counts nor scores.
    if (InPlay()) CountHit(damage);
}

void SpawnTarget::FinishOff(DamageData damage) {
    if (!InPlay()) return;
    // One short of the limit, so the hit below is the last: with a durability of 3, hits goes to 2
    // and CountHit makes it 3.
    hits = durability - 1;
    TakeDamage(damage);
}

void SpawnTarget::CountHit(const DamageData& damage) {
    ++hits;
    bool bullseye = false;
    int total = 0;
    for (const Ref<ITargetScoreModifier>& modifier : GetComponents<ITargetScoreModifier>()) {
        total += modifier->Calculate(damage.HitPoint, points, bullseye);
    }
    if (damage.HitType == HitType::Valid) {
        if (isBullseye && total == points) {
            GameAudio::SkillMissionHitBullseye(damage.HitPoint);
        } else {
            GameAudio::SkillMissionHitTarget(damage.HitPoint);
        }
    }
    // hits is already raised, so InPlay tells the state after this hit. Modifiers giving 3 and -5
    // make -2, which is reported as 0 and shows no effect.
    OnHit({damage.HitType, std::max(total, 0), InPlay(), this});
    if (total > 0) HitTargetPointEffectTrigger::Trigger(damage.HitPoint, total, bullseye);
}

void SpawnTarget::SetPosition(Vec3 position) {
    object->SetPosition(position);
    for (const Ref<IStateStateModifier>& modifier : stateModifiers) modifier->SetPosition(position);
}

void SpawnTarget::SetVisibility(bool value) {
    for (const Ref<IStateStateModifier>& modifier : stateModifiers) modifier->SetVisibility(value);
}

}  // namespace Brennik::Tolvik
