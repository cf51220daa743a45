#pragma once

#include "props/spawners/targets/target_spawner.h"

namespace Brennik::Tolvik {

class SkeetSpawner;

/// Puts up one target.
class SimpleTargetSpawner : public AbstractTargetSpawner {
public:
    void SetSpawnTargetTemplate(Template value) { spawnTargetTemplate = value; }

protected:
    void OnActivated() override;
    Ref<SpawnTarget> CreateItem() override { return CreateHere(spawnTargetTemplate, inheritSpawnerTransform); }
    int GetTotalNumberOfItemsToSpawn() const override { return 1; }

private:
    Template spawnTargetTemplate;
    bool spawnOnActivate = true;  // or else it waits for a call of `Spawn`
    bool inheritSpawnerTransform = false;

    REFLECT(SimpleTargetSpawner, Component, spawnTargetTemplate, spawnOnActivate, inheritSpawnerTransform)
};

/// The same under a shorter name.
class SimpleSpawner : public SimpleTargetSpawner {};

/// Puts up a button that starts a trap, once, when it is knocked out.
class MysteryButtonSpawner : public SimpleTargetSpawner {
public:
    void OnStart() override;
    void OnGizmosSelected() override;

protected:
    Ref<SpawnTarget> CreateItem() override { return CreateAt(mysteryButton, buttonPosition); }
    void OnReset() override { Disarm(); }
    void OnTeardown() override { Disarm(); }

private:
    void StartCoinSpawner(Ref<SpawnTarget>);
    void Disarm() { OnItemOutOfPlay.Remove(this, &MysteryButtonSpawner::StartCoinSpawner); }

    Template mysteryButton;
    Ref<SkeetSpawner> coinSpawner;
    Vec3 buttonPosition;  // both in the world
    Vec3 spawnerPosition;

    REFLECT(MysteryButtonSpawner, SimpleTargetSpawner, mysteryButton, coinSpawner, buttonPosition, spawnerPosition)
};

/// Takes over the targets that stand below it, and leaves them standing afterwards.
class AlreadyInPlaceTargetSpawner : public AbstractTargetSpawner {
protected:
    void OnActivated() override;
    Ref<SpawnTarget> CreateItem() override { return nullptr; }
    void OnTargetRemoved(Ref<SpawnTarget>) override {}
    int GetTotalNumberOfItemsToSpawn() const override { return ItemCount(); }
};

/// Pops up several targets at a time, scattered around a point.
class BurstSpawner : public AbstractSequenceTargetSpawner {
protected:
    Routine Sequence() override;
    Ref<SpawnTarget> CreateItem() override;
    void OnTargetAdded(Ref<SpawnTarget> item) override;
    int GetTotalNumberOfItemsToSpawn() const override { return bursts * items; }

private:
    Template spawnTargetTemplate;
    int bursts = 1;
    int items = 3;
    float interval = 3;  // before each burst
    Vec3 scatter{2};     // the radii within which they appear

    int totalItems = 0;  // still to come

    REFLECT(BurstSpawner, Component, spawnTargetTemplate, bursts, items, interval, scatter)
};

}  // namespace Brennik::Tolvik
