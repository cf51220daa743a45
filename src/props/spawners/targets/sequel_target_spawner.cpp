#include "engine/render/particles/particle_system.h"
#include "props/spawners/targets/target_spawner.h"

namespace Brennik::Tolvik {

/// Shows placed targets one after the other, each when the one before has left play.
class SequelTargetSpawner : public AbstractTargetSpawner {
public:
    void OnValidate() override {
        if (spawnTargets.empty()) spawnTargets = GetAllInChildren<SpawnTarget>(Include::Inactive);
    }

    void OnCreate() override {
        for (const Ref<SpawnTarget>& target : spawnTargets) target->Owner()->SetActive(target == spawnTargets.front());
        if (particleSystemTemplate) particleSystemObject = Instantiate(particleSystemTemplate, Owner());
        if (particleSystemObject && HasCurrent()) MoveEffectTo(*spawnTargets.front());
    }

    void OnDisable() override { OnDeactivated(); }

protected:
    void OnActivated() override {
        OnItemOutOfPlay.Add(this, &SequelTargetSpawner::NextTarget);
        if (!std::exchange(hasBegun, true) && HasCurrent()) ItemAdded(spawnTargets[targetCount]);
    }

    void OnDeactivated() override { OnItemOutOfPlay.Remove(this, &SequelTargetSpawner::NextTarget); }
    void OnTeardown() override { spawnTargets.clear(); }

    void OnReset() override {
        spawnTargets.clear();
        targetCount = 0;
        if (const Ref<ParticleSystem> system = GetComponent<ParticleSystem>()) system->Stop();
    }

    Ref<SpawnTarget> CreateItem() override { return nullptr; }

    // Its targets never count as spawned, so those that have left play come off the total.
    int GetTotalNumberOfItemsToSpawn() const override {
        return int(std::ranges::count_if(spawnTargets, [](auto& target) { return target && target->InPlay(); }));
    }

private:
    bool HasCurrent() const { return targetCount < spawnTargets.size(); }

    void NextTarget(Ref<SpawnTarget>) {
        ++targetCount;
        if (!HasCurrent()) return;

        const Ref<SpawnTarget> next = spawnTargets[targetCount];
        next->Owner()->SetActive(true);
        if (particleSystemObject) {
            MoveEffectTo(*next);
            for (const auto& system : particleSystemObject->GetAllInChildren<ParticleSystem>()) system->Play();
        }
        if (targetCount <= objectsToBeHidden.size() && objectsToBeHidden[targetCount - 1]) {
            objectsToBeHidden[targetCount - 1]->SetActive(false);
        }
        ItemAdded(next);
    }

    void MoveEffectTo(const SpawnTarget& target) const {
        particleSystemObject->SetParent(target.Owner());
        particleSystemObject->SetPosition(target.Position());
        particleSystemObject->SetActive(true);  // the last target may have hidden it with its own pieces
    }

    Template particleSystemTemplate;
    std::vector<Ref<SpawnTarget>> spawnTargets;  // all those below it, unless content lists some
    std::vector<Ref<Object>> objectsToBeHidden;  // one goes with each step

    Ref<Object> particleSystemObject;
    size_t targetCount = 0;
    bool hasBegun = false;

    REFLECT(SequelTargetSpawner, Component, particleSystemTemplate, spawnTargets, objectsToBeHidden)
};

REGISTER(SequelTargetSpawner)

}  // namespace Brennik::Tolvik
