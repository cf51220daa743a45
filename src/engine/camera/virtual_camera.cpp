#include "engine/camera/virtual_camera.h"

namespace Brennik::Engine {

REGISTER(VirtualCamera)

namespace {

std::vector<Ref<VirtualCamera>> enabledCameras;

/// The share of a lag that this frame makes up.
float CatchUp(float damping, bool snap) {
    return snap || damping <= 0 ? 1 : 1 - std::exp(-3 * Time::Delta() / damping);
}

/// The sideways distance for each unit of depth, of a place on the screen.
Vec2 SlopesAt(Vec2 screen, Vec2 slopes) { return (screen * 2.0f - 1.0f) * slopes; }

/// The places from which a camera sees a set of balls within an area of the screen, in the camera's own axes. Each of
/// the area's four side planes is pushed against the balls; the camera may stand anywhere behind all four.
class Vantage {
public:
    Vantage(const std::vector<TargetGroup::Ball>& balls, const Framing& framing, Quat rotation, Vec2 low, Vec2 high)
        : low(low), high(high) {
        for (const TargetGroup::Ball& ball : balls) {
            const Vec3 at = glm::inverse(rotation) * (ball.center + framing.offset);
            const float radius = ball.radius + framing.padding;
            least = glm::max(least, Vec2(at) - high * at.z + radius * glm::sqrt(1.0f + high * high));
            most = glm::min(most, Vec2(at) - low * at.z - radius * glm::sqrt(1.0f + low * low));
            nearestDepth = std::min(nearestDepth, at.z);
        }
    }

    Vec3 Nearest(float minDistance, Vec2 lean) const {
        const Vec2 depths = (most - least) / (high - low);
        const float depth = std::min({depths.x, depths.y, nearestDepth - minDistance});
        return {glm::mix(most + low * depth, least + high * depth, lean), depth};
    }

    /// That place, moved straight back if it doesn't see them all.
    Vec3 BackedAway(Vec3 place) const {
        const Vec2 depths = glm::min((Vec2(place) - least) / high, (Vec2(place) - most) / low);
        return {place.x, place.y, std::min({place.z, depths.x, depths.y})};
    }

private:
    static constexpr float Far = std::numeric_limits<float>::max();

    Vec2 low;
    Vec2 high;
    Vec2 least{-Far};  // at depth 0
    Vec2 most{Far};
    float nearestDepth = Far;
};

bool Frame(Shot& shot, TargetGroup& group, const Framing& framing, Vec2 slopes, bool snap) {
    const std::vector<TargetGroup::Ball>& balls = group.Balls();
    if (balls.empty()) return false;
    const Vantage wanted(balls, framing, shot.rotation, SlopesAt(framing.areaMin, slopes),
                         SlopesAt(framing.areaMax, slopes));
    const Vec3 place = Lerp(glm::inverse(shot.rotation) * shot.position,
                            wanted.Nearest(framing.minDistance, framing.lean), CatchUp(framing.damping, snap));
    shot.position = shot.rotation * Vantage(balls, framing, shot.rotation, -slopes, slopes).BackedAway(place);
    return true;
}

std::optional<Vec3> PlaceOf(Ref<Object> target) {
    if (!target) return {};
    const Ref<TargetGroup> group = target->GetComponent<TargetGroup>();
    return group ? group->Center() : target->Position();
}

}  // namespace

const std::vector<Ref<VirtualCamera>>& VirtualCamera::All() { return enabledCameras; }

void VirtualCamera::OnEnable() { enabledCameras.emplace_back(this); }

void VirtualCamera::OnDisable() { std::erase(enabledCameras, this); }

Shot VirtualCamera::Film(float aspect) {
    Shot shot = CurrentShot(aspect);
    if (lastFilmedFrame == Time::FrameCount()) return shot;
    const Vec2 slopes = Vec2(aspect, 1) * std::tan(shot.fieldOfView * DegreesToRadians / 2);
    const bool snap = lastFilmedFrame != Time::FrameCount() - 1;
    const bool placed = Place(shot, slopes, snap);
    const bool aimed = Aim(shot, slopes, snap);
    if (!IsFinite(shot.position) || !IsFinite(shot.rotation * Axis::Forward)) return CurrentShot(aspect);
    // One that has had targets glides on to its next ones; one that never had any starts on them.
    if (placed || aimed || !snap) lastFilmedFrame = Time::FrameCount();
    object->SetPose(shot.position, shot.rotation);
    return shot;
}

Shot VirtualCamera::CurrentShot(float aspect) const {
    const float slope = std::tan(fieldOfView * DegreesToRadians / 2) * std::max(1.0f, minAspect / aspect);
    return {object->Position(), object->Rotation(), 2 * std::atan(slope) * RadiansToDegrees};
}

bool VirtualCamera::Place(Shot& shot, Vec2 slopes, bool snap) const {
    const Ref<TargetGroup> group = framing && follow ? follow->GetComponent<TargetGroup>() : nullptr;
    if (group) return Frame(shot, *group, *framing, slopes, snap);
    const std::optional<Vec3> target = PlaceOf(follow);
    if (!transposer || !target) return false;
    shot.position = Lerp(shot.position, *target + transposer->offset, CatchUp(transposer->damping, snap));
    return true;
}

bool VirtualCamera::Aim(Shot& shot, Vec2 slopes, bool snap) const {
    const std::optional<Vec3> target = PlaceOf(lookAt);
    if (!composer || !target) return false;
    // The pitch, and then the yaw, that bring the ray through that place on the screen onto the target with no roll.
    const Vec3 toTarget = Normalized(*target + composer->offset - shot.position);
    const Vec3 ray = Normalized(Vec3(SlopesAt(composer->screen, slopes), 1));
    const float rise = std::asin(std::clamp(toTarget.y / std::hypot(ray.y, ray.z), -1.0f, 1.0f));
    const Quat pitch = AngleAxis((std::atan2(ray.y, ray.z) - rise) * RadiansToDegrees, Axis::Right);
    const Vec3 pitched = pitch * ray;
    const float yaw = std::atan2(toTarget.x, toTarget.z) - std::atan2(pitched.x, pitched.z);
    shot.rotation =
        Slerp(shot.rotation, AngleAxis(yaw * RadiansToDegrees, Axis::Up) * pitch, CatchUp(composer->damping, snap));
    return true;
}

}  // namespace Brennik::Engine
