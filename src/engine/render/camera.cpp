/*
 * Tracks the enabled cameras and converts points between the world and what a camera sees.
 * `OnEnable` and `OnDisable` keep the shared list from which `All` and `Main` choose. The
 * conversions in both directions measure the view through `HalfSizeAt`, which is what makes them
 * undo each other.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/device/window.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {
namespace {

std::vector<Camera*> cameras;

}  // namespace

REGISTER(Camera)

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> sorted;
    const auto depthOf = [](const Ref<Camera>& camera) { return camera->depth; };
    // `upper_bound` inserts behind equal depths, so ties keep the order of enabling: depths 0, 1,
    // 0 become first 0, second 0, 1.
    for (Camera* camera : cameras) sorted.insert(std::ranges::upper_bound(sorted, camera->depth, {}, depthOf), camera);
    return sorted;
}

Ref<Camera> Camera::Main() {
    const auto found =
        std::ranges::find_if(cameras, [](const Camera* camera) { return camera->main && !camera->target; });
    return found == cameras.end() ? nullptr : *found;
}

void Camera::OnEnable() { cameras.push_back(this); }

void Camera::OnDisable() { std::erase(cameras, this); }

// At least one pixel each way, or a window without a size would make `Aspect` divide by zero.
Vec2 Camera::PixelSize() const { return target ? Vec2(target->Size()) : glm::max(Screen::Size(), 1.0f); }

Viewpoint Camera::GetViewpoint() const {
    const Vec2 half = HalfSizeAt(nearClip);
    const Mat4 projection = orthographic
                                ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                : glm::perspectiveLH_NO(fieldOfView * DegreesToRadians, Aspect(), nearClip, farClip);
    // The scale is fixed at 1 so that scaling the object does not distort its view.
    const Mat4 view = glm::inverse(Compose(object->Position(), object->Rotation(), Vec3(1)));
    return {projection * view, object->Position(), object->Right(), object->Up(), object->Forward(), orthographic};
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local = glm::conjugate(object->Rotation()) * (point - object->Position());
    const Vec2 half = HalfSizeAt(local.z);
    // In perspective the view shrinks to a point at distance 0, so the middle is returned instead
    // of dividing by zero.
    if (half.y == 0) return {0.5f, 0.5f, local.z};
    return {Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    return object->Position() + object->Rotation() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfSizeAt(point.z), point.z);
}

Ray Camera::ScreenToRay(Vec2 point) const {
    const Vec3 start = ScreenToWorld({point, nearClip});
    return {start, Normalized(ScreenToWorld({point, farClip}) - start)};
}

Vec2 Camera::HalfSizeAt(float distance) const {
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView * DegreesToRadians / 2);
    return {height * Aspect(), height};
}

}  // namespace Brennik::Engine
