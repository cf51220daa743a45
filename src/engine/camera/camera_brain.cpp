/*
 * In the camera phase each enabled brain picks a virtual camera, films it, blends it with the one
 * before and puts the result on its own object and `Camera`. The unshaken picture is kept in
 * `shown`, from which an interrupted blend goes on.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/impulse_source.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {

REGISTER(CameraBrain)

namespace {

std::vector<Ref<CameraBrain>> brains;

const PhaseHook step{Phase::Cameras, [] {
                         for (const Ref<CameraBrain>& brain : brains) Log::Guarded("a camera", [&] { brain->Step(); });
                     }};

Shot Between(const Shot& from, const Shot& to, float t) {
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            Lerp(from.fieldOfView, to.fieldOfView, t)};
}

}  // namespace

void CameraBrain::OnEnable() { brains.emplace_back(this); }

void CameraBrain::OnDisable() { std::erase(brains, this); }

Ref<Camera> CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void CameraBrain::Step() {
    const Ref<VirtualCamera> chosen = Choose();
    if (!chosen) return;
    if (chosen != live) SwitchTo(chosen);

    const float aspect = OutputCamera()->Aspect();
    shown = live->Film(aspect);
    blendElapsed += Time::Delta();
    // The time has already moved on, so a blend of 0 seconds is over before its first frame and
    // cuts. With a time of 2 and 0.5 elapsed, the ease gets 0.25.
    if (IsBlending()) {
        // The camera being left goes on filming during the blend. Once it is gone, its last shot
        // stands in for it.
        if (outgoing) outgoingShot = outgoing->Film(aspect);
        shown = Between(outgoingShot, shown, Eased(blend.ease, blendElapsed / blend.time));
    }

    // The shake goes on last and stays out of `shown`, or else it would leak into the start of the
    // next blend.
    const Shot shaken = ImpulseSource::Shaken(shown);
    object->SetPose(shaken.position, shaken.rotation);
    OutputCamera()->fieldOfView = shaken.fieldOfView;
}

Ref<VirtualCamera> CameraBrain::Choose() const {
    Ref<VirtualCamera> best = live && live->IsActiveAndEnabled() ? live : nullptr;
    for (const Ref<VirtualCamera>& camera : VirtualCamera::All()) {
        if (camera->Owner()->GetScene() != object->GetScene()) continue;
        // Only a strictly higher priority wins: against a live camera at 5, another at 5 changes
        // nothing and one at 6 takes over.
        if (!best || camera->Priority() > best->Priority()) best = camera;
    }
    return best;
}

void CameraBrain::SwitchTo(Ref<VirtualCamera> next) {
    // This must be read before the new blend overwrites the old one. A switch in the middle of a
    // blend leaves from the fixed picture on show, as filming `live` alone would make it jump.
    outgoing = IsBlending() ? nullptr : live;
    outgoingShot = shown;
    blend = live ? BlendBetween(live->Name(), next->Name()) : CameraBlend();
    blendElapsed = 0;
    live = next;
}

CameraBlend CameraBrain::BlendBetween(std::string_view from, std::string_view to) const {
    const auto fits = [](std::string_view pattern, std::string_view name) {
        return pattern == name || pattern == CameraBlend::Any;
    };
    for (const CameraBlend& entry : blends) {
        if (fits(entry.from, from) && fits(entry.to, to)) return entry;
    }
    return {};
}

}  // namespace Brennik::Engine
