/*
 * Makes props sound, either from an animation's event or from a collision. `OnContactBegin` drops
 * contacts that are too soft or too soon after the last, then calls the virtual `PlaySound`, where
 * `HitSoundOnCollision` adds its own key to the material's impact. The pause between sounds is a
 * flag that `WaitToRetrigger` raises and lowers.
 */
#include "platform/audio/prop_audio_triggers.h"

#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

using MiscSound = GameAudioKeys::Miscellaneous::Action;

REGISTER(AnimAudioTrigger)
REGISTER_COMMAND(AnimAudioTrigger, PlaySound)
REGISTER(RelativeVelocityAudioTrigger)
REGISTER(HitSoundOnCollision)

void AnimAudioTrigger::PlaySound() {
    if (target && target->InPlay() && sound != MiscSound::None) GameAudio::PlayOneShot(GetSoundGroup(sound));
}

void RelativeVelocityAudioTrigger::OnCreate() {
    materialType = GetComponent<IMaterialType>();
    Start(WaitToRetrigger());  // what is spawned into contact stays quiet
}

void RelativeVelocityAudioTrigger::OnDisable() {
    StopAllRoutines();
    // The stopped routine can no longer lower the flag, and without this the prop would stay mute
    // when enabled again.
    waitToRetrigger = false;
}

void RelativeVelocityAudioTrigger::OnContactBegin(const Collision& collision) {
    // Both sides are squared, which spares a root: a threshold of 5 compares against 25.
    if (waitToRetrigger || SquaredLength(collision.relativeVelocity) < SqrThreshold()) return;
    PlaySound();
    Start(WaitToRetrigger());
}

void RelativeVelocityAudioTrigger::PlaySound() {
    GameAudio::Impact(materialType ? materialType->GetMaterialType() : MaterialType::Default, Owner(), isDebris);
}

Routine RelativeVelocityAudioTrigger::WaitToRetrigger() {
    waitToRetrigger = true;
    co_await Seconds(retriggerWaitTime);
    waitToRetrigger = false;
}

void HitSoundOnCollision::PlaySound() {
    RelativeVelocityAudioTrigger::PlaySound();
    GameAudio::PlayOneShot(audioKey, Owner());
}

// Other object types leave `audioKey` as it was.
void HitSoundOnCollision::SetAudio() {
    if (objectType == ObjectType::AnimalHit) audioKey = GetSoundGroup(MiscSound::AnimalHit);
    if (objectType == ObjectType::HeadHit) audioKey = GetSoundGroup(MiscSound::HeadHit);
}

}  // namespace Brennik::Tolvik
