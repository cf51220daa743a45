#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {

/// Hides some pieces of a target, and all its colliders, when its spawner hides it.
class ToggleChildVisibilityModifier : public Component, public IStateStateModifier {
public:
    void OnCreate() override { colliders = GetAllInChildren<Collider>(); }

    void SetVisibility(bool value) override {
        if (items.empty()) return;
        for (const Ref<Object>& item : items) item->SetActive(value);
        for (const Ref<Collider>& collider : colliders) collider->SetEnabled(value);
    }

private:
    std::vector<Ref<Object>> items;

    std::vector<Ref<Collider>> colliders;

    REFLECT(ToggleChildVisibilityModifier, Component, items)
};

REGISTER(ToggleChildVisibilityModifier)

}  // namespace Brennik::Tolvik
