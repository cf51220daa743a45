/*
 * Plays a randomly chosen clip through an animator that is switched on only for that time.
 * PlaySequence prepares the character, waits until it has finished getting up, notes the state of
 * the magnets, runs the clip, and then returns the animator to rest before restoring what it
 * noted. The category's name links the parts: it is both the trigger and the stem of the
 * placeholder clip that gets replaced.
 */
#include "characters/gestures/softbody_animator.h"

#include "characters/character.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/motion/animator.h"

namespace Brennik::Tolvik {

REGISTER(SoftbodyAnimationClips)
REGISTER(SoftbodyAnimator)

namespace {
constexpr float settlingTime = 0.5f;
}

std::span<const Ref<Clip>> SoftbodyAnimationClips::ClipsOf(AnimationCategory category) const {
    switch (category) {
        case AnimationCategory::Celebration: return celebrations;
        case AnimationCategory::ShortCelebration: return shortCelebrations;
        case AnimationCategory::Taunt: return taunts;
        case AnimationCategory::None: break;
    }
    // None has no clips, so its count is 0 and GetRandomClip returns null for it.
    return {};
}

Ref<Clip> SoftbodyAnimationClips::GetRandomClip(AnimationCategory category) const {
    const int count = CategoryLenght(category);
    // The empty case is split off first, as there would be no valid index to draw.
    return count == 0 ? nullptr : ClipsOf(category)[Random::Range(0, count)];
}

void SoftbodyAnimator::OnCreate() {
    character = GetInParents<Character>();
    animator = GetComponent<Animator>();
    // Kept off between sequences, so that the animator does not hold the magnets in its own pose.
    animator->SetEnabled(false);
}

void SoftbodyAnimator::ResetInputs() {
    // Drops triggers that were set but not yet used, so that none of them starts a dance later.
    for (const AnimationCategory category : ValuesOf<AnimationCategory>()) animator->ResetTrigger(NameOf(category));
}

Routine SoftbodyAnimator::PlaySequence(AnimationCategory category) {
    const Ref<Clip> clip = clipData ? clipData->GetRandomClip(category) : nullptr;
    // Leaving here, before the character is prepared, means there is nothing to undo when no clip
    // is found.
    if (!clip) co_return;

    character->PrepareToBeAnimated();
    // Magnets that were noted in the middle of getting up would be put back there, and hold the body down.
    while (IsRecoveringFromFall()) co_await NextFrame();
    const std::vector<CachedMagnetData> before = CacheMagnets();
    animator->SetEnabled(true);
    // For Taunt, the clip takes the place of "Taunt [Stub]" and the trigger "Taunt" starts it. The
    // replacement comes first, so the trigger does not start the placeholder.
    animator->OverrideClip(NameOf(category) + " [Stub]", clip);
    animator->SetTrigger(NameOf(category));
    // This frame lets the animator act on the trigger before the clip's length is counted.
    co_await NextFrame();
    co_await Seconds(clip->Length());

    character->AnimationCompleted();
    // One step in the rest state hands back whatever else the clip has moved, such as the weapon arm.
    animator->Play("Idle");
    animator->Step();
    animator->SetEnabled(false);
    character->GetSoftbodyController()->PinStatus(ParticleCategoryGroups::Animation, false);
    co_await NextFrame();
    // The magnets are restored only with the animator off and a frame gone by, so its rest pose
    // cannot overwrite the noted values.
    RestoreMagnets(before);
    // The caller gets control back half a second later, once the body has had time to settle.
    co_await Seconds(settlingTime);
}

bool SoftbodyAnimator::IsRecoveringFromFall() const {
    const auto ramp = GetInChildren<JellyParticleMagnetAnimation>();
    // Either sign of getting up is enough to wait for; a body without the ramp component is judged
    // by the controller alone.
    return character->GetSoftbodyController()->IsStandingUp() || (ramp && ramp->IsPlaying());
}

std::vector<SoftbodyAnimator::CachedMagnetData> SoftbodyAnimator::CacheMagnets() const {
    std::vector<CachedMagnetData> cached;
    for (const auto& magnet : GetAllInChildren<JellyParticleMagnet>()) {
        cached.push_back({magnet, magnet->TargetPosition(), magnet->Stiffness(), magnet->Damping(), magnet->Active()});
    }
    return cached;
}

void SoftbodyAnimator::RestoreMagnets(const std::vector<CachedMagnetData>& cachedMagnetsData) {
    for (const auto& [magnet, position, stiffness, damping, active] : cachedMagnetsData) {
        magnet->Owner()->SetPosition(position);
        magnet->SetStiffness(stiffness);
        magnet->SetDamping(damping);
        magnet->SetActive(active);
    }
}

}  // namespace Brennik::Tolvik
