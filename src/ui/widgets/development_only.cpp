#include "engine/device/host.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Removes its object, such as a cheat's button, from all but development builds.
class DevelopmentOnly final : public Component {
public:
    void OnCreate() override {
        if (!Host::IsDevelopment()) object->SetActive(false);
    }
};

REGISTER(DevelopmentOnly)

}  // namespace Brennik::Tolvik
