/*
 * Throws targets on a timed routine, or hurls a single duck at the player. Activation rewinds the
 * counters and then starts Sequence, which runs the shared loop in Throws unless a duck is to be
 * hurled. That loop counts a throw, spawns and waits; as a target is added, OnTargetAdded gives it
 * its speed and spin. The counters also feed the total from which the base class works out how
 * many targets remain.
 */
#include "props/spawners/targets/trap_spawners.h"

#include "characters/character.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/render/particles/particle_system.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {
namespace {

constexpr float gizmoRayLength = 3.5f;
constexpr float hurlSpeed = 15;
constexpr float hurlAimHeight = 2;
constexpr int hurlSpinLimit = 10;

Vec3 CalcDirection(int degree, const Object& reference) {
    // The angle is mirrored when the reference's right axis points towards negative x: 45 becomes
    // -45.
    return LaunchDirection(reference, Sign(reference.Right().x) * float(degree));
}

}  // namespace

REGISTER(SkeetSpawner)
REGISTER(RubberDuckSpawner)

void AbstractTrapSpawner::OnActivated() {
    // The routine reads these counters, so the rewind has to come before it starts.
    Rewind();
    AbstractSequenceTargetSpawner::OnActivated();
}

void AbstractTrapSpawner::Rewind() {
    thrown = 0;
    hasFinished = false;
}

// RemainingTargets takes ItemCount off again, so only the throws to come count there: with 5 fixed
// and 2 thrown that is 3, however many of the two are still held.
int AbstractTrapSpawner::GetTotalNumberOfItemsToSpawn() const {
    if (hasFinished || disableTargetSpawning) return ItemCount();
    // A random count may outrun the fixed one, and a mission must not end while another throw can come.
    return ItemCount() + std::max(numberOfSpawns - thrown, numberOfTargetSpawnsBool ? 1 : 0);
}

// Throws asks anew before each throw, so a random count is not settled at the start. With a range
// of 1 to 3 and one thrown, drawing 1 ends the run and drawing 2 lets it go on.
int AbstractTrapSpawner::CalcNumberOfSpawns() const {
    return numberOfTargetSpawnsBool ? Draw(minimumSpawns, maximumSpawns) : numberOfSpawns;
}

Routine AbstractTrapSpawner::Throws() {
    int burst = 0;
    while (thrown < CalcNumberOfSpawns() && !disableTargetSpawning) {
        // Counted before Spawn, so that a total read while the target is being added doesn't take
        // this throw for one to come.
        ++thrown;
        Spawn();
        const int burstSize =
            numberOfSpawnsInBurstBool ? Draw(minimumSpawnBurst, maximumSpawnBurst) : numberOfSpawnsInEveryBurst;
        // The divisor is at least 1, as a remainder by zero is undefined. With a size of 2 the
        // first throw gives 1 % 2 = 1 and the second 2 % 2 = 0, which ends the burst.
        if (++burst % std::max(burstSize, 1) == 0) {
            burst = 0;
            co_await Seconds(intervalBetweenBurstsBool ? Random::Range(minimumIntervalBurst, maximumIntervalBurst)
                                                       : intervalBetweenBurst);
        }
        // Waited after a burst's pause as well: with the defaults, 1 + 0.5 seconds lie between
        // throws.
        co_await Seconds(intervalBetweenSpawnsBool ? Random::Range(minimumIntervalSpawns, maximumIntervalSpawns)
                                                   : intervalBetweenSpawns);
    }
    // Also reached when throwing was disabled, so enabling it again doesn't resume this run.
    hasFinished = true;
}

Ref<RigidBody> AbstractTrapSpawner::Launch(const SpawnTarget& item) const {
    const Ref<RigidBody> body = item.GetComponent<RigidBody>();
    const Vec3 direction = CalcDirection(launchDegreeBool ? Draw(minimumDegree, maximumDegree) : degree, *item.Owner());
    body->SetVelocity(direction * (launchPowerBool ? Random::Range(minimumPower, maximumPower) : launchForce));
    return body;
}

void AbstractTrapSpawner::OnGizmosSelected() {
    AbstractSequenceTargetSpawner::OnGizmosSelected();
    Gizmos::SetColor(launchDegreeBool ? Color::Red : Color::Magenta);
    for (const int angle : launchDegreeBool ? std::vector{minimumDegree, maximumDegree} : std::vector{degree}) {
        Gizmos::Ray(object->Position(), CalcDirection(angle, *object) * gizmoRayLength);
    }
}

void SkeetSpawner::OnCreate() {
    if (!particleTemplate) return;
    const Ref<Object> effect = Instantiate(particleTemplate, object->Position(), object->Rotation(), Owner());
    for (const Ref<ParticleSystem>& system : effect->GetAllInChildren<ParticleSystem>()) system->Play();
}

Routine SkeetSpawner::Sequence() {
    co_await Seconds(timeBeforeSpawn);
    co_await Throws();
}

Ref<SpawnTarget> SkeetSpawner::CreateItem() {
    return CreateHere(Random::Pick(spawnTargetTemplates), spawnedTargetInheritSpawnerTransform);
}

void SkeetSpawner::OnTargetAdded(Ref<SpawnTarget> item) {
    const Ref<RigidBody> body = Launch(*item);
    body->AddTorque(rotationBool ? randomRotationForces.Spin() : rotationForces.Spin(invertRotation),
                    Push::VelocityChange);
    if (shouldPlayLaunchSound) GameAudio::ThrowTargetObject(item->Position());
}

Routine RubberDuckSpawner::Sequence() {
    if (impossibleToHit) {
        co_await Seconds(waitTimer);
        Spawn();
    } else {
        co_await Throws();
    }
}

Ref<SpawnTarget> RubberDuckSpawner::CreateItem() {
    const bool inherits = spawnedTargetInheritSpawnerTransform;
    if (!impossibleToHit || spawnerPositions.empty()) return CreateHere(spawnTargetTemplate, inherits);
    // It is turned to the player next, so its rotation is of no account.
    return CreateAt(spawnTargetTemplate, Random::Pick(spawnerPositions)->Position());
}

void RubberDuckSpawner::OnTargetAdded(Ref<SpawnTarget> item) {
    if (impossibleToHit) return HurlAtPlayer(*item);
    const auto spin = [this] {
        return rotationBool ? RandomizeRotationForce(minimumRotation, maximumRotation) : rotationForce;
    };
    const Ref<RigidBody> body = Launch(*item);
    body->AddTorque({spin(), spin(), spin()}, Push::Impulse);
}

int RubberDuckSpawner::GetTotalNumberOfItemsToSpawn() const {
    return impossibleToHit ? 1 : AbstractTrapSpawner::GetTotalNumberOfItemsToSpawn();
}

void RubberDuckSpawner::HurlAtPlayer(const SpawnTarget& item) const {
    const Ref<Character> player = Scenes::Find<Character>();
    // Without a player it aims 2 above the world's origin. The turn must come before Forward is
    // read for the push.
    item.Owner()->LookAt((player ? player->Owner()->Position() : Vec3(0)) + Axis::Up * hurlAimHeight);

    const auto spin = [] { return float(Random::Range(0, hurlSpinLimit)); };
    const Ref<RigidBody> body = item.GetComponent<RigidBody>();
    body->SetGravity(useGravityOnObject);
    body->SetMass(float(objectMass));
    body->AddForce(item.Owner()->Forward() * hurlSpeed, Push::VelocityChange);
    body->AddTorque({spin(), spin(), spin()}, Push::VelocityChange);
}

}  // namespace Brennik::Tolvik
