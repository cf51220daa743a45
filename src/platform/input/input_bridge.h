#pragma once

#include "engine/device/input.h"

namespace Brennik::Tolvik {

/// Reads the duel's controls from a device. The values describe the frame of the last `Update`.
class IInputBridge {
public:
    virtual ~IInputBridge() = default;
    virtual void Update() = 0;

    /// Pixels that the aim was dragged upward.
    float DeltaPositionY() const { return controls.deltaPositionY; }
    bool TapShoot() const { return controls.tap; }
    bool HoldShoot() const { return controls.hold; }
    bool ReleaseShoot() const { return controls.release; }

protected:
    struct Controls {
        float deltaPositionY = 0;
        bool tap = false;
        bool hold = false;
        bool release = false;
    };

    Controls controls;
};

/// The first touch on the left half of the screen is the trigger, and the first on the right half aims.
class TouchInput final : public IInputBridge {
public:
    static bool IsUiBlockingInput(Vec2 position);

    void Update() override;
};

/// The left mouse button aims; the right one, or a key, is the trigger.
class DesktopInput final : public IInputBridge {
public:
    void Update() override;

private:
    float lastY = 0;
    Key shootKey = Key::LeftAlt;
};

}  // namespace Brennik::Tolvik
