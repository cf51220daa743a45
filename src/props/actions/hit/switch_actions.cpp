#include "engine/motion/animator.h"
#include "props/spawners/targets/trap_spawners.h"

// The hit actions that switch something else on or off.
namespace Brennik::Tolvik {

/// Restarts some traps at one certain hit.
class HitActionActivateMysteryBox : public HitAction {
public:
    void Execute(DamageData) override {
        if (++hits != numberOfHits) return;
        for (const Ref<SkeetSpawner>& spawner : spawners) spawner->Restart();
    }

private:
    std::vector<Ref<SkeetSpawner>> spawners;
    int numberOfHits = 1;

    int hits = 0;

    REFLECT(HitActionActivateMysteryBox, HitAction, spawners, numberOfHits)
};

/// Stops some traps from throwing.
class HitActionStopSkeetSpawner : public HitAction {
public:
    void Execute(DamageData) override {
        for (const Ref<SkeetSpawner>& spawner : skeetSpawners) spawner->SetDisableTargetSpawning(true);
    }

private:
    std::vector<Ref<SkeetSpawner>> skeetSpawners;

    REFLECT(HitActionStopSkeetSpawner, HitAction, skeetSpawners)
};

/// Switches other actions off, or on, after the very first hit.
class HitActionDisableAction : public HitAction {
public:
    void Execute(DamageData) override {
        if (!std::exchange(disabled, true)) Start(Switch());
    }

private:
    Routine Switch() {
        if (timeBeforeDisabling > 0) co_await Seconds(timeBeforeDisabling);
        for (const Ref<AbstractAction>& action : actions) action->SetActionEnabled(state);
    }

    std::vector<Ref<AbstractAction>> actions;
    bool state = false;
    float timeBeforeDisabling = 0;

    bool disabled = false;

    REFLECT(HitActionDisableAction, HitAction, actions, state, timeBeforeDisabling)
};

/// Stops the first animator at or below it, after enough hits.
class HitActionDisableAnimation : public HitAction {
public:
    void OnCreate() override {
        animator = GetInChildren<Animator>();
        if (!animator) return;
        resetValues.AddAction([this, wasEnabled = animator->IsEnabled()] {
            animator->SetEnabled(wasEnabled);
            hits = 0;
        });
    }

    void Initialize() override { Restore(); }

    void Execute(DamageData) override {
        if (++hits >= numberOfHits && animator) animator->SetEnabled(false);
    }

private:
    int numberOfHits = 0;

    Ref<Animator> animator;
    int hits = 0;

    REFLECT(HitActionDisableAnimation, HitAction, numberOfHits)
};

/// Switches off the listed colliders, or all at and below it.
class HitActionDisableCollision : public HitAction {
public:
    void Initialize() override {
        if (turnOfAllCollisions) std::ranges::copy(GetAllInChildren<Collider>(), std::back_inserter(colliders));
    }

    void Execute(DamageData) override {
        for (const Ref<Collider>& collider : colliders) collider->SetEnabled(false);
    }

private:
    bool turnOfAllCollisions = false;
    std::vector<Ref<Collider>> colliders;

    REFLECT(HitActionDisableCollision, HitAction, turnOfAllCollisions, colliders)
};

/// Shows one of a target's pieces at a time, and steps to the next every few hits until the last.
class HitActionSwapActiveSubTarget : public HitAction {
public:
    void Initialize() override {
        subTargets = GetAllInChildren<SpawnSubTarget>(Include::Inactive);
        resetValues.AddAction([this] {
            hits = 0;
            Show(0);
        });
        resetValues.Execute();
    }

    void Execute(DamageData) override {
        const bool isDue = ++hits % std::max(hitsRequiredToSwap, 1) == 0;
        if (isDue && activeSubTargetIndex + 1 < subTargets.size()) Show(activeSubTargetIndex + 1);
    }

private:
    void Show(size_t index) {
        activeSubTargetIndex = index;
        for (size_t i = 0; i < subTargets.size(); ++i) subTargets[i]->Owner()->SetActive(i == index);
    }

    int hitsRequiredToSwap = 1;

    std::vector<Ref<SpawnSubTarget>> subTargets;
    int hits = 0;
    size_t activeSubTargetIndex = 0;

    REFLECT(HitActionSwapActiveSubTarget, HitAction, hitsRequiredToSwap)
};

REGISTER(HitActionActivateMysteryBox)
REGISTER(HitActionStopSkeetSpawner)
REGISTER(HitActionDisableAction)
REGISTER(HitActionDisableAnimation)
REGISTER(HitActionDisableCollision)
REGISTER(HitActionSwapActiveSubTarget)

}  // namespace Brennik::Tolvik
