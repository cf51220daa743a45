#pragma once

#include <vector>

#include "characters/gestures/animation_category.h"
#include "engine/motion/clip.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {
class Animator;
}

namespace Brennik::Tolvik {

class Character;
class JellyParticleMagnet;

/// The dances and taunts that a character knows.
class SoftbodyAnimationClips : public Asset {
public:
    using AnimationCategory = Tolvik::AnimationCategory;

    /// None when the category has none.
    Ref<Clip> GetRandomClip(AnimationCategory category) const;
    int CategoryLenght(AnimationCategory category) const { return int(ClipsOf(category).size()); }
    std::span<const Ref<Clip>> ClipsOf(AnimationCategory category) const;

private:
    std::vector<Ref<Clip>> celebrations;
    std::vector<Ref<Clip>> shortCelebrations;
    std::vector<Ref<Clip>> taunts;

    REFLECT(SoftbodyAnimationClips, Asset, celebrations, shortCelebrations, taunts)
};

/// Makes a soft body dance.
class ISoftbodyAnimator {
public:
    virtual ~ISoftbodyAnimator() = default;
    virtual bool HasClipData() const = 0;
    virtual Routine PlaySequence(AnimationCategory category) = 0;
    virtual void ResetInputs() = 0;
};

/// Plays a random clip of a category on the magnets, and afterwards puts them back as they were.
class SoftbodyAnimator : public Component, public ISoftbodyAnimator {
public:
    void OnCreate() override;

    bool HasClipData() const override { return bool(clipData); }
    Routine PlaySequence(AnimationCategory category) override;
    void ResetInputs() override;

private:
    struct CachedMagnetData {
        Ref<JellyParticleMagnet> magnet;
        Vec3 position;
        float stiffness = 0;
        float damping = 0;
        bool active = false;
    };

    bool IsRecoveringFromFall() const;
    std::vector<CachedMagnetData> CacheMagnets() const;
    static void RestoreMagnets(const std::vector<CachedMagnetData>& cachedMagnetsData);

    Ref<SoftbodyAnimationClips> clipData;
    Ref<Character> character;
    Ref<Animator> animator;

    REFLECT(SoftbodyAnimator, Component, clipData)
};

}  // namespace Brennik::Tolvik
