/*
 * Outlines in the scene the frame that a screen of a chosen shape covers between two points. The
 * frame is worked out anew from the children's positions on every draw, so moving a child reshapes
 * it. A second component, meant for the points themselves, forwards its own selection to the
 * frame's drawing.
 */
#include "engine/render/debug/debug_draw.h"
#include "engine/scene/component.h"
#include "framework/values/colors.h"

namespace Brennik::Tolvik {

/// The shape of a phone's screen, or one's own.
struct DeviceAspectRatio {
    NESTED_ENUMERATION(Device, Custom, iPhone8, iPhoneX, iPhoneXSMax, iPhone11, iPhone11Pro, iPhone11ProMax)

    float GetAspectRatio() const { return device == Device::Custom ? width / height : GetDeviceAspectRatio(); }

    // Ratios are the long side over the short one, as in width over height for a screen held
    // sideways.
    float GetDeviceAspectRatio() const {
        switch (device) {
            case Device::iPhone8: return 1.7786666f;
            case Device::iPhoneX:
            case Device::iPhone11Pro: return 2.1653333f;
            case Device::iPhoneXSMax:
            case Device::iPhone11:
            case Device::iPhone11ProMax: return 2.164251f;
            default: return 2.1f;
        }
    }

    Device device = Device::Custom;
    float width = 16;
    float height = 9;

    REFLECT_RECORD(device, width, height)
};

/// Draws what a screen shows when it spans this object's first two children.
class EstablishingShotGizmos final : public Component {
public:
    static constexpr float PointRadius = 0.1f;

    void OnGizmosSelected() override {
        // The frame needs a left and a right point.
        if (object->ChildCount() < 2) return;
        const Vec3 a = object->Child(0)->Position();
        const Vec3 b = object->Child(1)->Position();
        // Half the frame's height, since the children mark the middles of its two sides. With
        // children 16 apart and the default 16 by 9, this is 16 / (16 / 9) / 2 = 4.5 up and as
        // much down, so 9 in all.
        const Vec3 up = Axis::Up * glm::distance(a, b) / aspectRatio.GetAspectRatio() / 2.0f;
        Gizmos::SetColor(FancyColor::Orange);
        Gizmos::Line(a + up, a - up);
        Gizmos::Line(a + up, b + up);
        Gizmos::Line(a - up, b - up);
        Gizmos::Line(b + up, b - up);
        // Marks all children, also those past the second, which don't shape the frame.
        for (const Ref<Object>& child : object->Children()) Gizmos::Sphere(child->Position(), PointRadius);
    }

private:
    DeviceAspectRatio aspectRatio;

    REFLECT(EstablishingShotGizmos, Component, aspectRatio)
};

/// Keeps that frame in view while one of its points is selected.
class EstablishingPoiGizmos final : public Component {
    void OnValidate() override {
        // Fills in only an empty reference, so one set by hand stays.
        if (!parent) parent = GetInParents<EstablishingShotGizmos>();
    }

    void OnGizmosSelected() override {
        Gizmos::SetColor(FancyColor::Orange);
        Gizmos::Sphere(object->Position(), EstablishingShotGizmos::PointRadius);
        if (parent) parent->OnGizmosSelected();
    }

    Ref<EstablishingShotGizmos> parent;

    REFLECT(EstablishingPoiGizmos, Component, parent)
};

REGISTER(EstablishingShotGizmos)
REGISTER(EstablishingPoiGizmos)

}  // namespace Brennik::Tolvik
