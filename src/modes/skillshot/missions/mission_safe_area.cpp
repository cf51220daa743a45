/*
 * Follows targets by their position, to tell when they come within reach and to finish off those
 * that stray too far. AddSpawnTarget puts a target on two lists that shrink independently: it
 * leaves newTargets on entering the safe area, and activeTargets on leaving the dead area.
 * OnUpdate goes through both, strays first, and drops targets that are no longer in play.
 */
#include "modes/skillshot/missions/mission_safe_area.h"

#include "engine/render/debug/debug_draw.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {
namespace {

bool IsGone(Ref<SpawnTarget> target) { return !target || !target->InPlay(); }

}  // namespace

REGISTER(MissionSafeArea)
REGISTER(DynamicTargetRadius)

void MissionSafeArea::OnUpdate() {
    TakeOutStrays();
    ReportArrivals();
}

// Both passes walk a copy, because what they set off may add targets or clear the lists.
void MissionSafeArea::TakeOutStrays() {
    std::erase_if(activeTargets, IsGone);
    for (const Ref<SpawnTarget>& target : std::vector(activeTargets)) {
        // Checked again, since handling an earlier target may have taken this one out of play
        // after the lists were purged.
        if (IsGone(target) || !IsOutsideDeadArea(target->Position())) continue;
        // Off the list before FinishOff, so that nothing it sets off can meet the target here a
        // second time.
        std::erase(activeTargets, target);
        DamageData damage;
        damage.Damage = 1000;
        damage.HitType = HitType::Invalid;
        target->FinishOff(damage);
    }
}

void MissionSafeArea::ReportArrivals() {
    std::erase_if(newTargets, IsGone);
    for (const Ref<SpawnTarget>& target : std::vector(newTargets)) {
        if (IsGone(target) || !GetBounds().Contains(target->Position())) continue;
        std::erase(newTargets, target);
        // With the callback switched off, arrivals still leave the list, but silently.
        if (onTargetEnterCallback) OnEnterSafeArea(target);
    }
}

void MissionSafeArea::OnGizmos() {
    Gizmos::SetColor(Color::Green);
    Gizmos::WireCube(GetBounds().center, Size());
    Gizmos::SetColor(Color::Red);
    if (deadAreaMode == DeadAreaMode::Box) {
        Gizmos::WireCube(DeadAreaBox().center, deadAreaBoxSize);
    } else {
        Gizmos::WireSphere(DeadAreaOrigin(), deadAreaRadius);
    }
}

Vec3 MissionSafeArea::Size() const {
    switch (safeAreaSize) {
        case SafeAreaMode::Close: return {9, 2, 6};
        case SafeAreaMode::Medium: return {12, 2, 6};
        case SafeAreaMode::Large: return {24, 2, 8};
        case SafeAreaMode::Custom: return customSize;
        case SafeAreaMode::None: break;
    }
    return {};
}

// Medium, at (12, 2, 6), spans x from 0 to 12, y from 0 to 2 and z from -3 to 3.
Bounds MissionSafeArea::GetBounds() const { return Bounds::FromSize(Size() * Vec3(0.5f, 0.5f, 0), Size()); }

Bounds MissionSafeArea::DeadAreaBox() const {
    return Bounds::FromSize(GetBounds().center + Axis::Right * deadAreaOffset, deadAreaBoxSize);
}

bool MissionSafeArea::IsOutsideDeadArea(Vec3 position) const {
    if (deadAreaMode == DeadAreaMode::Box) return !DeadAreaBox().Contains(position);
    // For Close with a radius of 20 the centre is (4.5, 0, 0), so along the x axis a target may go
    // from -15.5 to 24.5, both ends included.
    return glm::distance(position, DeadAreaOrigin()) > deadAreaRadius;
}

void MissionSafeArea::AddSpawnTarget(Ref<SpawnTarget> target) {
    newTargets.push_back(target);
    activeTargets.push_back(target);
}

void MissionSafeArea::Clear() {
    newTargets.clear();
    activeTargets.clear();
}

float DynamicTargetRadius::Radius() const {
    const Ref<MissionSafeArea> safeArea = GetInParents<MissionSafeArea>();
    const Vec3 position = object->Position();
    // Grows with the distance from the world's origin along x, not from the area's edge: at x = 30
    // and a ratio of 5 it is 6.
    return !safeArea || safeArea->GetBounds().Contains(position) ? 0 : std::abs(position.x) / ratio;
}

}  // namespace Brennik::Tolvik
