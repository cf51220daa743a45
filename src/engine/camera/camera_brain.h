#pragma once

#include "engine/camera/virtual_camera.h"
#include "engine/motion/ease.h"

namespace Brennik::Engine {

class Camera;

/// How the picture goes over from one virtual camera to another, both by name or `Any`.
struct CameraBlend {
    static constexpr std::string_view Any = "Any";

    std::string from{Any};
    std::string to{Any};
    float time = 0;  // scaled seconds; 0 cuts
    Ease ease = Ease::InOutSine;

    REFLECT_RECORD(from, to, time, ease)
};

/// Makes the `Camera` on its object show what the virtual camera of the highest priority in its scene films. Among
/// equals the live one stays, or else the one enabled first is taken.
class CameraBrain : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Camera> OutputCamera() const;
    Ref<VirtualCamera> LiveCamera() const { return live; }
    bool IsBlending() const { return blendElapsed < blend.time; }
    const std::vector<CameraBlend>& Blends() const { return blends; }

    /// The camera phase's side.
    void Step();

private:
    Ref<VirtualCamera> Choose() const;
    void SwitchTo(Ref<VirtualCamera> next);
    CameraBlend BlendBetween(std::string_view from, std::string_view to) const;

    std::vector<CameraBlend> blends;  // the first that fits is used; with none it cuts

    Ref<VirtualCamera> live;
    Ref<VirtualCamera> outgoing;  // none when the blend leaves from a fixed shot
    Shot outgoingShot;
    Shot shown;
    CameraBlend blend;
    float blendElapsed = 0;

    REFLECT(CameraBrain, Component, blends)
};

}  // namespace Brennik::Engine
