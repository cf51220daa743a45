#pragma once

#include "props/actions/launch.h"
#include "props/spawners/targets/target_spawner.h"

namespace Brennik::Tolvik {

/// Throws targets in bursts. Each number of a throw is fixed, or drawn anew from its range when its switch is on.
class AbstractTrapSpawner : public AbstractSequenceTargetSpawner {
public:
    /// While it is set, the throws that come up are skipped. A restart doesn't clear it.
    bool DisableTargetSpawning() const { return disableTargetSpawning; }
    void SetDisableTargetSpawning(bool value) { disableTargetSpawning = value; }

    void OnGizmosSelected() override;

protected:
    void OnActivated() override;
    void OnTeardown() override { Rewind(); }
    int GetTotalNumberOfItemsToSpawn() const override;

    /// The traps differ in whether a whole number's maximum can be drawn.
    virtual int Draw(int min, int max) const = 0;
    Routine Throws();
    /// Sets its velocity, along its own right and upwards.
    Ref<RigidBody> Launch(const SpawnTarget& item) const;

    bool spawnedTargetInheritSpawnerTransform = false;
    bool rotationBool = false;

private:
    void Rewind();
    int CalcNumberOfSpawns() const;

    int degree = 45;
    bool launchDegreeBool = false;
    int minimumDegree = 40, maximumDegree = 60;

    float launchForce = 11.5f;  // a speed
    bool launchPowerBool = false;
    float minimumPower = 10, maximumPower = 12;

    int numberOfSpawns = 1;
    bool numberOfTargetSpawnsBool = false;
    int minimumSpawns = 1, maximumSpawns = 3;

    float intervalBetweenSpawns = 0.5f;
    bool intervalBetweenSpawnsBool = false;
    float minimumIntervalSpawns = 0.2f, maximumIntervalSpawns = 0.6f;

    float intervalBetweenBurst = 1;
    bool intervalBetweenBurstsBool = false;
    float minimumIntervalBurst = 0.5f, maximumIntervalBurst = 1.5f;

    int numberOfSpawnsInEveryBurst = 1;
    bool numberOfSpawnsInBurstBool = false;
    int minimumSpawnBurst = 1, maximumSpawnBurst = 2;

    bool disableTargetSpawning = false;

    int thrown = 0;
    bool hasFinished = false;

    REFLECT(AbstractTrapSpawner, Component, spawnedTargetInheritSpawnerTransform, rotationBool, degree,
            launchDegreeBool, minimumDegree, maximumDegree, launchForce, launchPowerBool, minimumPower, maximumPower,
            numberOfSpawns, numberOfTargetSpawnsBool, minimumSpawns, maximumSpawns, intervalBetweenSpawns,
            intervalBetweenSpawnsBool, minimumIntervalSpawns, maximumIntervalSpawns, intervalBetweenBurst,
            intervalBetweenBurstsBool, minimumIntervalBurst, maximumIntervalBurst, numberOfSpawnsInEveryBurst,
            numberOfSpawnsInBurstBool, minimumSpawnBurst, maximumSpawnBurst, disableTargetSpawning)
};

/// The clay trap: throws any of its templates, spinning.
class SkeetSpawner : public AbstractTrapSpawner {
public:
    void OnCreate() override;

protected:
    Routine Sequence() override;
    Ref<SpawnTarget> CreateItem() override;
    void OnTargetAdded(Ref<SpawnTarget> item) override;
    int Draw(int min, int max) const override { return Random::Range(min, max + 1); }

private:
    std::vector<Template> spawnTargetTemplates;
    bool invertRotation = false;
    RotationForces rotationForces;
    RandomRotationForces randomRotationForces;
    float timeBeforeSpawn = 0;
    bool shouldPlayLaunchSound = true;
    Template particleTemplate;

    REFLECT(SkeetSpawner, AbstractTrapSpawner, spawnTargetTemplates, invertRotation, rotationForces,
            randomRotationForces, timeBeforeSpawn, shouldPlayLaunchSound, particleTemplate)
};

/// A silent trap for ducks, which can instead hurl a single one at the player from an ambush.
class RubberDuckSpawner : public AbstractTrapSpawner {
protected:
    Routine Sequence() override;
    Ref<SpawnTarget> CreateItem() override;
    void OnTargetAdded(Ref<SpawnTarget> item) override;
    int GetTotalNumberOfItemsToSpawn() const override;
    int Draw(int min, int max) const override { return Random::Range(min, max); }

private:
    void HurlAtPlayer(const SpawnTarget& item) const;

    Template spawnTargetTemplate;
    float rotationForce = 0.005f;  // an angular impulse
    float minimumRotation = 1, maximumRotation = 3;

    bool impossibleToHit = false;
    float waitTimer = 0;
    int objectMass = 40;
    bool useGravityOnObject = false;
    std::vector<Ref<Object>> spawnerPositions;  // the spawner's own, if there is none

    REFLECT(RubberDuckSpawner, AbstractTrapSpawner, spawnTargetTemplate, rotationForce, minimumRotation,
            maximumRotation, impossibleToHit, waitTimer, objectMass, useGravityOnObject, spawnerPositions)
};

}  // namespace Brennik::Tolvik
