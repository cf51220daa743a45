#pragma once

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "platform/audio/game_audio_keys.h"

namespace Brennik::Tolvik {

/// The odd things that have a sound of their own when they are hit.
ENUMERATION(ObjectType, None, ArcadeGameMachine, GongGong, Bells, AnimalHit, HeadHit, SkullHit)

/// A target, as far as its sounds need to know it.
class IInPlay {
public:
    virtual ~IInPlay() = default;
    virtual bool InPlay() const = 0;
};

/// Lets a clip's event, `PlaySound`, make a noise for as long as the target above it is in play.
class AnimAudioTrigger : public Component {
public:
    void OnCreate() override { target = GetInParents<IInPlay>(); }
    void PlaySound();

private:
    GameAudioKeys::Miscellaneous::Action sound{};
    Ref<IInPlay> target;

    REFLECT(AnimAudioTrigger, Component, sound)
};

/// Plays the sound of its object's material when that bumps into something hard enough.
class RelativeVelocityAudioTrigger : public Component, public IPhysicsListener {
public:
    void OnCreate() override;
    void OnDisable() override;
    void OnContactBegin(const Collision& collision) override;

    float SqrThreshold() const { return threshold * threshold; }
    virtual void PlaySound();

    bool isDebris = false;

private:
    Routine WaitToRetrigger();

    float threshold = 5;
    float retriggerWaitTime = 0.25f;
    Ref<IMaterialType> materialType;
    bool waitToRetrigger = false;

    REFLECT(RelativeVelocityAudioTrigger, Component, threshold, retriggerWaitTime, isDebris)
};

/// Adds a sound of the object's own to that of its material.
class HitSoundOnCollision : public RelativeVelocityAudioTrigger {
public:
    void OnStart() override { SetAudio(); }
    void PlaySound() override;
    void SetAudio();

private:
    ObjectType objectType = ObjectType::None;
    std::string audioKey;

    REFLECT(HitSoundOnCollision, RelativeVelocityAudioTrigger, objectType, audioKey)
};

}  // namespace Brennik::Tolvik
