#pragma once

#include "engine/scene/component.h"

namespace Brennik::Engine {

/// Objects that a camera keeps in view together. Destroyed members count as absent.
class TargetGroup : public Component {
public:
    struct Member {
        Ref<Object> target;
        float weight = 1;  // below 1 it counts as that much nearer to the group's centre, at 0 not at all
        float radius = 0;

        REFLECT_RECORD(target, weight, radius)
    };
    struct Ball {
        Vec3 center;
        float radius = 0;
    };

    void AddMember(Ref<Object> target, float weight, float radius);
    /// Removes its first entry, if it has one.
    void RemoveMember(Ref<Object> target);
    void SetRadius(Ref<Object> target, float radius);
    void Clear() { members.clear(); }
    const std::vector<Member>& Members();

    /// The weighted mean of the members; none for an empty group.
    std::optional<Vec3> Center();
    /// What has to be in view. The list holds until the next call.
    const std::vector<Ball>& Balls();

private:
    std::vector<Member> members;
    std::vector<Ball> balls;

    REFLECT(TargetGroup, Component, members)
};

}  // namespace Brennik::Engine
