/*
 * Holds the actions that an ActionPlayer runs when its owner is activated: they push, throw, move
 * or scale an object, play a sound, or restart spawners. They are independent of each other and
 * take their settings from reflected fields. Several work on the object's current state, so
 * repeated activations add up unless that state is restored in between.
 */
#include "engine/physics/rigid_body.h"
#include "engine/render/debug/debug_draw.h"
#include "platform/audio/game_audio.h"
#include "props/actions/launch.h"
#include "props/spawners/targets/target_spawner.h"

namespace Brennik::Tolvik {

/// Sets a body spinning.
class ActivateActionAddSpin : public ActivateAction {
public:
    // Runs when the player collects the action, before any Activate. A body on the object itself
    // replaces the one set in content.
    void Initialize() override {
        if (const Ref<RigidBody> own = GetComponent<RigidBody>()) rigidBody = own;
    }

    void Activate() override {
        // The random spin takes precedence, and invertRotation then has no effect.
        rigidBody->AddTorque(useRandomRotations ? randomRotation.Spin() : rotation.Spin(invertRotation),
                             Push::VelocityChange);
    }

private:
    RotationForces rotation;
    bool invertRotation = false;
    bool useRandomRotations = false;
    RandomRotationForces randomRotation;
    Ref<RigidBody> rigidBody;  // for an object that has none

    REFLECT(ActivateActionAddSpin, ActivateAction, rotation, invertRotation, useRandomRotations, randomRotation,
            rigidBody)
};

/// Kicks the body at or below it, from a point beside it.
class ActivateActionFling : public ActivateAction {
public:
    // The kick goes from the offset point towards the object, along world axes. The default offset
    // (0, 0, -1.5) gives an impulse of (0, 0, 500); the length of the offset doesn't change its
    // strength.
    void Activate() override { GetInChildren<RigidBody>()->AddForce(Normalized(-offset) * force, Push::Impulse); }

    void OnGizmosSelected() override {
        Gizmos::SetColor(Color::Cyan);
        Gizmos::Sphere(object->Position(), 0.2f);
        Gizmos::Sphere(object->Position() + offset, 0.2f);
        Gizmos::SetColor(Color::Black);
        // Twice the offset backwards leads through the object and as far out on the other side,
        // from z -1.5 to z 1.5 by default.
        Gizmos::Ray(object->Position() + offset, offset * -2.0f);
    }

private:
    Vec3 offset{0, 0, -1.5f};
    float force = 500;

    REFLECT(ActivateActionFling, ActivateAction, offset, force)
};

/// Throws the body at or above it, as a trap would.
class ActivateActionFlingSkeet : public ActivateAction {
public:
    // Angle and power are drawn separately at each activation. The velocity is set rather than
    // added, so earlier motion doesn't affect the throw.
    void Activate() override {
        const int angle = randomizeLaunchDegree ? Random::Range(minimumDegree, maximumDegree) : degree;
        const float power = randomizeLaunchPower ? Random::Range(minimumPower, maximumPower) : launchPower;
        GetInParents<RigidBody>()->SetVelocity(LaunchDirection(*object, float(angle)) * power);
    }

    // Shows the direction only, not the power, and with a random angle just its lower bound.
    void OnGizmos() override {
        Gizmos::SetColor(Color::Red);
        Gizmos::Ray(object->Position(),
                    LaunchDirection(*object, float(randomizeLaunchDegree ? minimumDegree : degree)));
    }

private:
    int degree = 0;
    bool randomizeLaunchDegree = false;
    int minimumDegree = 6, maximumDegree = 6;
    float launchPower = 1;
    bool randomizeLaunchPower = false;
    float minimumPower = 0, maximumPower = 25;

    REFLECT(ActivateActionFlingSkeet, ActivateAction, degree, randomizeLaunchDegree, minimumDegree, maximumDegree,
            launchPower, randomizeLaunchPower, minimumPower, maximumPower)
};

/// Laughs at the player until it is switched off.
class ActivateActionPlaySound : public ActivateAction {
public:
    // Goes through the switch so that disabling the component also ends the loop.
    void OnDisable() override { SetActionEnabled(false); }

    void Activate() override {
        using namespace GameAudioKeys::Miscellaneous;
        // The reference is about to be overwritten, and with it the means to stop an earlier loop,
        // which would otherwise play on beside the new one.
        GameAudio::StopSoundByResultReference(audioLoop);
        audioLoop = GameAudio::PlaySoundAndReturnReference(GetSoundGroup(Action::IrritatingLaughLoop), Owner(), true);
    }

    // Switching on doesn't bring the sound back; that takes another Activate.
    void SetActionEnabled(bool value) override {
        ActivateAction::SetActionEnabled(value);
        if (!value) GameAudio::StopSoundByResultReference(audioLoop);
    }

private:
    PlaySoundResult audioLoop;
};

/// Moves its object somewhere nearby, and never down.
class ActivateActionRandomPositionInsideBounds : public ActivateAction {
public:
    // Picks a point up to 2 to each side on x and z and up to 4 above the current position, so
    // repeated activations let the object wander upwards.
    void Activate() override {
        const Vec3 offset{Random::Range(-2.0f, 2.0f), Random::Range(0.0f, 4.0f), Random::Range(-2.0f, 2.0f)};
        object->SetPosition(object->Position() + offset);
    }
};

/// Scales its object up or down.
class ActivateActionSetLocalScale : public ActivateAction {
public:
    // Multiplies the current scale: with the default of 2, a scale of 1 becomes 2 and then 4 if
    // nothing resets it in between.
    void Activate() override { object->SetLocalScale(object->LocalScale() * multiplier); }

private:
    float multiplier = 2;

    REFLECT(ActivateActionSetLocalScale, ActivateAction, multiplier)
};

/// Starts some spawners afresh.
class ActivateActionStartSpawners : public ActivateAction {
public:
    void Activate() override {
        for (const Ref<AbstractSequenceTargetSpawner>& spawner : spawners) spawner->Restart();
    }

private:
    std::vector<Ref<AbstractSequenceTargetSpawner>> spawners;

    REFLECT(ActivateActionStartSpawners, ActivateAction, spawners)
};

REGISTER(ActivateActionAddSpin)
REGISTER(ActivateActionFling)
REGISTER(ActivateActionFlingSkeet)
REGISTER(ActivateActionPlaySound)
REGISTER(ActivateActionRandomPositionInsideBounds)
REGISTER(ActivateActionSetLocalScale)
REGISTER(ActivateActionStartSpawners)

}  // namespace Brennik::Tolvik
