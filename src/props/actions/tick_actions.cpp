/*
 * Moves or reshapes objects a little on each tick, through three actions that don't depend on each
 * other. The sine motion works out its place straight from the clock, while the other two run
 * timers of their own and choose what comes next when these run out. Both make that choice through
 * DrawAnother, so neither picks the same thing twice running while there is another.
 */
#include "engine/render/debug/debug_draw.h"
#include "engine/render/model.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {
namespace {

/// Any index but the current one, if there is another.
int DrawAnother(int current, size_t count) {
    // The step is at least 1 and at most count - 1, because the range leaves out its upper end, so
    // it can't come full circle. With 4 entries and current 2, steps 1 to 3 give 3, 0 and 1.
    return count < 2 ? current : (current + Random::Range(1, int(count))) % int(count);
}

}  // namespace

/// Bobs its object to and fro, in time with the game's clock.
class TickActionSineMotion : public TickAction, public IStateStateModifier {
public:
    void Initialize() override { origin = object->Position(); }
    // Moves the centre of the swing and not the object itself; the next tick puts the object in
    // its place around it.
    void SetPosition(Vec3 position) override { origin = position; }

    void Tick() override {
        // Each position is worked out afresh from the origin, so no error builds up over time. At
        // frequency 1 a full swing takes about 6.28 seconds.
        object->SetPosition(origin + Normalized(direction) * strength * std::sin(Time::Now() * frequency));
    }

private:
    float strength = 1;
    float frequency = 1;  // radians a second
    Vec3 direction = Axis::Up;

    Vec3 origin;

    REFLECT(TickActionSineMotion, TickAction, strength, frequency, direction)
};

/// Now and then gives a model another of its shapes: first the second, then any.
class TickActionSwitchMeshes : public TickAction {
public:
    void OnCreate() override {
        resetValues.AddAction([this] {
            hasSwitched = false;
            // Show also draws a new waiting time, so nothing is left of the old one after a reset.
            if (!meshes.empty()) Show(0);
        });
    }

    void Initialize() override { Restore(); }

    void Tick() override {
        // The timer stands still while the model's object is inactive, and a single shape has
        // nothing to switch to.
        if (meshes.size() < 2 || !obj->Owner()->IsActive()) return;
        timer -= Time::Delta();
        // The exchange gives the old flag: false the first time, which shows shape 1, and true
        // from then on, which draws any but the active one.
        if (timer <= 0) Show(std::exchange(hasSwitched, true) ? DrawAnother(activeMeshIndex, meshes.size()) : 1);
    }

private:
    void Show(int index) {
        activeMeshIndex = index;
        obj->SetShape(meshes[index]);
        timer = Random::Range(minTimeBetweenSwitch, maxTimeBetweenSwitch);
    }

    Ref<Model> obj;
    std::vector<Ref<Mesh>> meshes;
    float minTimeBetweenSwitch = 0.5f;
    float maxTimeBetweenSwitch = 2;

    int activeMeshIndex = 0;
    bool hasSwitched = false;
    float timer = 0;

    REFLECT(TickActionSwitchMeshes, TickAction, obj, meshes, minTimeBetweenSwitch, maxTimeBetweenSwitch)
};

/// Lets its object wander between some points, in any order.
class TickActionMovingTarget : public TickAction {
public:
    void Initialize() override {
        origin = lastPosition = object->Position();
        currentDestinationIndex = Random::Range(0, int(positionsToMoveBetween.size()));
        // A zero offset is the origin itself. It joins after the draw above, so where points are
        // listed, the first trip goes to one of them.
        if (includeSpawnPositionInTrajectory) positionsToMoveBetween.emplace_back(0);
    }

    void Tick() override {
        if (positionsToMoveBetween.empty()) return;
        timer += Time::Delta();
        // With 2 seconds between positions, a timer of 0.5 gives 0.25. A time of zero or less
        // counts as arrived, so the object gets a new destination on each tick.
        const float share = timeBetweenPositions > 0 ? timer / timeBetweenPositions : 1;
        const Vec3 destination = origin + positionsToMoveBetween[currentDestinationIndex];
        object->SetPosition(Lerp(lastPosition, destination, animCurve.Evaluate(share)));
        if (share < 1) return;

        timer = 0;
        // The next leg starts from where the object really ended, whatever the curve gave last, so
        // it doesn't jump.
        lastPosition = object->Position();
        currentDestinationIndex = DrawAnother(currentDestinationIndex, positionsToMoveBetween.size());
    }

    void OnGizmosSelected() override {
        Gizmos::SetColor(Color::Green);
        for (const Vec3& offset : positionsToMoveBetween) Gizmos::Sphere(origin + offset, 0.1f);
    }

private:
    std::vector<Vec3> positionsToMoveBetween;  // from where it starts
    bool includeSpawnPositionInTrajectory = false;
    float timeBetweenPositions = 2;
    Curve animCurve = Curve::EaseInOut(0, 0, 1, 1);

    Vec3 origin;
    Vec3 lastPosition;
    int currentDestinationIndex = 0;
    float timer = 0;

    REFLECT(TickActionMovingTarget, TickAction, positionsToMoveBetween, includeSpawnPositionInTrajectory,
            timeBetweenPositions, animCurve)
};

REGISTER(TickActionSineMotion)
REGISTER(TickActionSwitchMeshes)
REGISTER(TickActionMovingTarget)

}  // namespace Brennik::Tolvik
