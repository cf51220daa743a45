#pragma once

#include "common/damage.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class ParticleEffect;

/// Sprays drops of a character's own jelly from its wounds, and jolts the camera.
class SplatterController : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    /// For a hit that the character survives: where the shot went in, and where it came out.
    void ExitWound(const DamageData& damageData);
    /// For a hit that kills.
    void HeadShot();
    void HeadShot(Ref<Object> newHead);

private:
    Ref<ParticleEffect> Copy(const Template& original, const char* role) const;
    /// The effect, in the colour that the character has now.
    ParticleEffect& Dyed(Ref<ParticleEffect> effect) const;

    Ref<Object> head;
    Template hitWoundEffectTemplate;
    Template exitWoundEffectTemplate;
    Template headShotEffectTemplate;

    Ref<ParticleEffect> hitWoundEffect;
    Ref<ParticleEffect> exitWoundEffect;
    Ref<ParticleEffect> headShotEffect;

    REFLECT(SplatterController, Component, head, hitWoundEffectTemplate, exitWoundEffectTemplate,
            headShotEffectTemplate)
};

}  // namespace Brennik::Tolvik
