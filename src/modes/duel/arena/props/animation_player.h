#pragma once

#include "engine/scene/component.h"

namespace Brennik::Engine {
class Animator;
}

namespace Brennik::Tolvik {

/// Plays one of an animator's states, drawn from those that the designer has picked.
class AnimationPlayer : public Component {
public:
    static bool IsSelected(uint32_t flags, int index) { return (flags >> (index % 32) & 1) != 0; }

    void OnValidate() override;
    void OnCreate() override;

    /// Does nothing when none is picked.
    void Play();
    /// The seconds that the playing clip takes at this speed; 0 when none plays.
    float GetCurrentClipLenght(int layerIndex) const;

private:
    Ref<Animator> animator;  // the one beside it, unless content names another
    float speed = 1;
    int animationFlags = 0;  // a bit for each state, in alphabetical order

    std::vector<std::string> selectedClips;

    REFLECT(AnimationPlayer, Component, animator, speed, animationFlags)
};

}  // namespace Brennik::Tolvik
