#include "platform/audio/game_audio.h"
#include "platform/audio/prop_audio_triggers.h"
#include "props/actions/action.h"
#include "stage/camera/camera_shake.h"
#include "stage/effects/particle_effects.h"

// The hit actions that are only seen or heard.
namespace Brennik::Tolvik {

/// Plays the sound of a bell, a gong or some other odd thing.
class HitActionMiscSound : public HitAction {
public:
    void Initialize() override {
        using enum GameAudioKeys::Miscellaneous::Action;
        switch (objectType) {
            case ObjectType::None: return Log::Warning("ObjectType has been set to NONE on {}!", Name());
            case ObjectType::ArcadeGameMachine: return Choose(ArcadeGameMachine);
            case ObjectType::GongGong: return Choose(GongGong);
            case ObjectType::Bells: return Choose(Bells);
            case ObjectType::AnimalHit: return Choose(AnimalHit);
            case ObjectType::HeadHit: return Choose(HeadHit);
            case ObjectType::SkullHit: return Choose(SkullHit);
        }
        Log::Warning("ObjectType has not been set on {}!", Name());
    }

    void Execute(DamageData) override { GameAudio::PlayOneShot(audioKey, Owner()); }

private:
    void Choose(GameAudioKeys::Miscellaneous::Action sound) { audioKey = GetSoundGroup(sound); }

    ObjectType objectType = ObjectType::None;

    std::string audioKey;

    REFLECT(HitActionMiscSound, HitAction, objectType)
};

/// Plays the particle systems at and below an object, by default where the shot struck.
class HitActionPlayParticleEffect : public HitAction {
public:
    void Initialize() override {
        if (particleEffectParent) systems = particleEffectParent->GetAllInChildren<ParticleSystem>();
    }

    void Execute(DamageData damage) override {
        if (!particleEffectParent) return;
        // What no shot dealt, such as a fall, has no place.
        if (onHitPoint && damage.HitNormal != Vec3(0)) {
            particleEffectParent->SetPose(damage.HitPoint, FromToRotation(Axis::Up, damage.HitNormal));
        }
        for (const Ref<ParticleSystem>& system : systems) system->Play();
    }

private:
    Ref<Object> particleEffectParent;
    bool onHitPoint = true;

    std::vector<Ref<ParticleSystem>> systems;

    REFLECT(HitActionPlayParticleEffect, HitAction, particleEffectParent, onHitPoint)
};

/// Lets the particle systems at and below it run out, after enough hits.
class HitActionStopParticleEffects : public HitAction {
public:
    void Initialize() override { particles = GetAllInChildren<ParticleSystem>(); }

    void Execute(DamageData) override {
        if (++hits < hitsBeforeStop) return;
        for (const Ref<ParticleSystem>& system : particles) system->Stop();
    }

private:
    int hitsBeforeStop = 0;

    std::vector<Ref<ParticleSystem>> particles;
    int hits = 0;

    REFLECT(HitActionStopParticleEffects, HitAction, hitsBeforeStop)
};

/// Names an effect and leaves it alone; `HitActionStopParticleEffects` is the one that stops it.
class HitActionDisableParticleEffects : public HitAction {
public:
    void Execute(DamageData) override {}

private:
    Ref<ParticleEffect> particleEffects;

    REFLECT(HitActionDisableParticleEffects, HitAction, particleEffects)
};

/// Jolts the camera.
class HitActionShakeCamera : public HitAction {
public:
    void Execute(DamageData) override { CameraShakeLocator::Service()->Shake(type); }

private:
    CameraShakeType type = CameraShakeType::Light;

    REFLECT(HitActionShakeCamera, HitAction, type)
};

REGISTER(HitActionMiscSound)
REGISTER(HitActionPlayParticleEffect)
REGISTER(HitActionStopParticleEffects)
REGISTER(HitActionDisableParticleEffects)
REGISTER(HitActionShakeCamera)

}  // namespace Brennik::Tolvik
