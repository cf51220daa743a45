#pragma once

#include "engine/scene/component.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Engine {
class ParticleSystem;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// Hears the four ways of asking for its effect.
class UIParticleListener : public Component {
public:
    virtual void Play() = 0;
    virtual void PlayAt(Vec3 position) = 0;
    virtual void PlayFollowing(Ref<Object> element) = 0;

protected:
    void ListenForPlays(bool listen);

    UIParticleEffect effect = UIParticleEffect::StarbarDot;

    REFLECT(UIParticleListener, Component, effect)
};

/// One placed effect of the overlay: the particle systems on and below its object.
class UIParticleEffectTrigger final : public UIParticleListener {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void Play() override;
    void PlayAt(Vec3 position) override;
    void PlayFollowing(Ref<Object> element) override;

    /// A member of a group plays only when the group calls it.
    void SetPartOfTriggerGroup(bool value);
    /// A clear of its effect reaches only the member whose turn it is.
    void SetInTurn(bool value) { isInTurn = value; }

private:
    void Restart();
    void Clear();
    void OnClearEffect(UIParticleEffect id);
    void OnClearAllEffects();

    bool ignoreClearAllEffectsCalls = false;
    std::vector<Ref<ParticleSystem>> systems;
    Vec2 originalPosition{0};  // from its anchor, so that it holds in a window of any size
    Ref<Object> followed;
    bool isPartOfTriggerGroup = false;
    bool isInTurn = true;

    REFLECT(UIParticleEffectTrigger, UIParticleListener, ignoreClearAllEffectsCalls)
};

/// Plays the copies of an effect below it in turn, so that one play doesn't cut the last one short.
class UIParticleEffectTriggerGroup final : public UIParticleListener {
public:
    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override { ListenForPlays(true); }
    void OnDisable() override { ListenForPlays(false); }

    void Play() override { Next().Play(); }
    void PlayAt(Vec3 position) override { Next().PlayAt(position); }
    void PlayFollowing(Ref<Object> element) override { Next().PlayFollowing(element); }

private:
    UIParticleEffectTrigger& Next();

    std::vector<Ref<UIParticleEffectTrigger>> items;
    size_t index = 0;
};

}  // namespace Brennik::Tolvik
