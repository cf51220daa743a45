#include "engine/device/host.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Keeps the one of two pictures that shows the controls which this device has.
class ControlsVariant final : public Component {
public:
    void OnEnable() override {
        const bool fingers = forceTouch || Device::HasTouchScreen();
        touch->SetActive(fingers);
        if (desktop) desktop->SetActive(!fingers);
    }

private:
    Ref<Object> touch;
    Ref<Object> desktop;      // may be left out
    bool forceTouch = false;  // to see a phone's pictures on a desktop

    REFLECT(ControlsVariant, Component, touch, desktop, forceTouch)
};

REGISTER(ControlsVariant)

}  // namespace Brennik::Tolvik
