#include "characters/body/body.h"

namespace Brennik::Tolvik {

/// Gives the `Body` on its object a little health, and destroys the object when that is gone.
class TestTarget final : public Component {
    void OnCreate() override {
        constexpr int NoShooter = -1;
        constexpr float MaxHealth = 5;
        GetComponent<Body>()->Initiate(
            NoShooter, MaxHealth, [](HitArea, float) {}, [this](HitArea, float) { Destroy(Owner()); });
    }
};

REGISTER(TestTarget)

}  // namespace Brennik::Tolvik
