#pragma once

#include "framework/scenes/dependency.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// Keeps the sounds of one weapon, in all its skins, loaded while a game mode runs.
class WeaponDependency : public IDependency {
public:
    explicit WeaponDependency(Ref<WeaponCase> weaponCase) : weaponCase(weaponCase) {}

    Routine Load(ProgressCallback onProgress) override;
    Routine Unload() override;

private:
    struct DependencyReference {
        std::string identifier;
        Ref<Object> instance;
    };

    Ref<WeaponCase> weaponCase;
    std::vector<DependencyReference> items;
};

}  // namespace Brennik::Tolvik
