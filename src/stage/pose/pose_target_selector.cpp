/*
 * Chooses the target that the barrel best points at, as seen along the view, and passes itself off
 * as that target. Choosing happens only in `CalculateTarget`, so callers must repeat it as things
 * move. The stub follows the chosen target's position, and answers in its place once it is removed
 * or destroyed.
 */
#include "stage/pose/pose_target_selector.h"

namespace Brennik::Tolvik {
namespace {

std::string Describe(Ref<IPoseControllable> target) {
    const Ref<Component> component = target.As<Component>();
    // `typeid` needs a reference to the object itself to give its actual type.
    const IPoseControllable& controllable = *target;
    return component ? component->Name() : TypeName(typeid(controllable));
}

}  // namespace

PoseTargetSelector::PoseTargetSelector(Ref<IPoseTargetSelectorSource> source,
                                       Ref<IPoseTargetSelectorProjector> projector) {
    // The setters dereference their argument, so a missing one is left for later.
    if (source) SetSource(source);
    if (projector) SetProjector(projector);
}

void PoseTargetSelector::AddTarget(Ref<IPoseControllable> target) {
    if (!target) return Log::Warning("Target is null.");
    if (std::ranges::find(targets, target) != targets.end()) {
        return Log::Warning("Target {} already added. Did you forget to remove it previously?", Describe(target));
    }
    targets.push_back(target);
}

void PoseTargetSelector::RemoveTarget(Ref<IPoseControllable> target) {
    if (!target) return Log::Warning("Target is null.");
    if (std::erase(targets, target) == 0) {
        Log::Warning("Target {} already removed. Did you forget to add it previously?", Describe(target));
    }
    if (targets.empty() || target == selected) {
        // The aim holds at the removed target's place, whereas `ClearTargets` sends it back to the
        // start.
        stub.SetPosition(target->Position());
        selected = nullptr;
    }
}

void PoseTargetSelector::ClearTargets() {
    targets.clear();
    stub.DefaultPosition();
    selected = nullptr;
}

void PoseTargetSelector::CalculateTarget() {
    std::erase(targets, nullptr);
    // This also guarantees a non-empty list, which `min` below requires.
    if (!IsActive()) return;

    const Vec3 view = projector->Forward();
    // Removes the part along the view, so that only the direction across the screen counts.
    const auto onScreen = [&](Vec3 vector) { return Normalized(vector - view * glm::dot(vector, view)); };
    const Vec3 barrel = onScreen(source->Forward());
    selected = std::ranges::min(targets, {}, [&](const Ref<IPoseControllable>& target) {
        const Vec3 way = target->Position() - source->Position();
        // The lowest score wins. A target at distance 2, square to the barrel, scores 1 * 4 = 4,
        // and one at distance 6 with a dot product of 0.9 scores 0.1 * 36 = 3.6, so the farther
        // one is chosen. On a tie the one added first wins.
        return (1 - glm::dot(barrel, onScreen(way))) * SquaredLength(way);
    });
    stub.SetPosition(selected->Position());
}

}  // namespace Brennik::Tolvik
