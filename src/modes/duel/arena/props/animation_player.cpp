/*
 * Turns the designer's bit mask into a list of state names at creation, from which each Play picks
 * one at random and runs it at the set speed.
 */
#include "modes/duel/arena/props/animation_player.h"

#include "engine/motion/animator.h"

namespace Brennik::Tolvik {

REGISTER(AnimationPlayer)

void AnimationPlayer::OnValidate() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) throw ContentError("an AnimationPlayer needs an Animator");
    if (speed <= 0) throw ContentError("an AnimationPlayer's speed must be above 0");
}

void AnimationPlayer::OnCreate() {
    const std::vector<std::string> clipNames = animator->StateNames();
    for (int i = 0; i < std::ssize(clipNames); ++i) {
        // Flags of 5 have bits 0 and 2 set, so the first and third states are picked.
        if (IsSelected(uint32_t(animationFlags), i)) selectedClips.push_back(clipNames[i]);
    }
}

void AnimationPlayer::Play() {
    if (selectedClips.empty()) return;
    animator->SetSpeed(speed);
    animator->Play(Random::Pick(selectedClips));
}

// A 3-second state at speed 2 takes 1.5 seconds; OnValidate keeps the divisor above 0.
float AnimationPlayer::GetCurrentClipLenght(int layerIndex) const { return animator->StateLength(layerIndex) / speed; }

}  // namespace Brennik::Tolvik
