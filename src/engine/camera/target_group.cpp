/*
 * Turns a list of weighted objects into a centre and a set of balls to keep in view. Center and
 * Balls both go through Members, which drops destroyed targets before they are dereferenced.
 */
#include "engine/camera/target_group.h"

namespace Brennik::Engine {

REGISTER(TargetGroup)

void TargetGroup::AddMember(Ref<Object> target, float weight, float radius) {
    members.push_back({target, weight, radius});
}

void TargetGroup::RemoveMember(Ref<Object> target) {
    // AddMember doesn't look for duplicates, so an object may have several entries; this finds the
    // first.
    const auto found = std::ranges::find(members, target, &Member::target);
    if (found != members.end()) members.erase(found);
}

void TargetGroup::SetRadius(Ref<Object> target, float radius) {
    const auto found = std::ranges::find(members, target, &Member::target);
    if (found != members.end()) found->radius = radius;
}

const std::vector<TargetGroup::Member>& TargetGroup::Members() {
    std::erase_if(members, [](const Member& member) { return !member.target; });
    return members;
}

std::optional<Vec3> TargetGroup::Center() {
    Vec3 sum{};
    float weight = 0;
    for (const Member& member : Members()) {
        sum += member.target->Position() * member.weight;
        weight += member.weight;
    }
    // Without a positive total weight there is no mean to divide out, and Balls then comes back
    // empty too.
    return weight > 0 ? std::optional(sum / weight) : std::nullopt;
}

const std::vector<TargetGroup::Ball>& TargetGroup::Balls() {
    balls.clear();
    const std::optional<Vec3> center = Center();
    for (const Member& member : members) {
        if (!center || member.weight <= 0) continue;
        // At weight 0.5 a member with radius 4 becomes a ball of radius 2, halfway between the
        // centre and its target. Weights above 1 don't enlarge the radius.
        balls.push_back(
            {Lerp(*center, member.target->Position(), member.weight), member.radius * Clamp01(member.weight)});
    }
    return balls;
}

}  // namespace Brennik::Engine
