#pragma once

#include "props/abstract_prop.h"

namespace Brennik::Tolvik {

class AnimationPlayer;

/// A piece of an arena that comes to life a little after the draw, and can then be set off.
class AbstractEntryModeProp : public AbstractProp {
public:
    void OnCreate() override;

    void Activate() override;
    void Deactivate() override;
    bool Activated() const { return activated; }
    bool CanTrigger() const { return !unrepeatable || triggerCount == 0; }
    void Trigger();

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnTrigger() = 0;

private:
    Routine ActivateAfter(float delay);
    void RunActivationTasks();

    bool unrepeatable = false;  // it goes off once a round
    bool triggerOnActivate = false;
    float minDelay = 0;
    float maxDelay = 1;

    int triggerCount = 0;
    bool activated = false;

    REFLECT(AbstractEntryModeProp, AbstractProp, unrepeatable, triggerOnActivate, minDelay, maxDelay)
};

/// Knocks over whoever touches it, and plays its animation.
class Bouncer : public AbstractEntryModeProp {
public:
    void OnValidate() override;
    void OnJellyCollisionEnter(const JellyCollisionData& data) override;

private:
    void OnTrigger() override;

    Ref<AnimationPlayer> animationPlayer;

    REFLECT(Bouncer, AbstractEntryModeProp, animationPlayer)
};

/// A bouncer to land on.
class Trampoline : public Bouncer {
    REFLECT(Trampoline, Bouncer)
};

/// A floor that moves when somebody is in its trigger, and fells all who are on it.
class Slate : public AbstractEntryModeProp {
public:
    void OnValidate() override;
    void OnCreate() override;

    void OnJellyCollisionEnter(const JellyCollisionData& data) override;
    void OnJellyCollisionExit(const JellyCollisionData& data) override { std::erase(characters, data.character); }
    void OnJellyTriggerEnter(const JellyCollisionData& data) override;
    void OnJellyTriggerExit(const JellyCollisionData& data) override { std::erase(characters, data.character); }

private:
    static constexpr int ANIMATION_LAYER_INDEX = 0;

    void OnDeactivate() override;
    void OnTrigger() override;
    void Add(Ref<Character> character);
    void FellCharacters();
    Routine PlaySequence();
    Routine IntervalSequence();

    bool useIntervals = false;  // once set off, it goes on until the fight ends
    float secondsIdle = 2;
    Ref<AnimationPlayer> animationPlayer;

    std::vector<Ref<Character>> characters;
    bool playIntervals = false;
    bool inAnimation = false;
    double restTime = 0;  // when the animation ends

    REFLECT(Slate, AbstractEntryModeProp, useIntervals, secondsIdle, animationPlayer)
};

}  // namespace Brennik::Tolvik
