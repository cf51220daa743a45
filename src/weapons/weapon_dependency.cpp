/*
 * Instantiates the sound groups that the weapon items refer to, one for each name however many
 * weapons share it, and destroys them on Unload.
 */
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

Routine WeaponDependency::Load(ProgressCallback) {
    for (const Ref<WeaponItem>& item : weaponCase->All()) {
        if (!item->soundGroup) {
            Log::Warning("No sound group for {}", item->Name());
        } else if (std::ranges::count(items, item->soundGroup.Name(), &DependencyReference::identifier) == 0) {
            items.push_back({item->soundGroup.Name(), Instantiate(item->soundGroup)});
        }
    }
    co_return;
}

Routine WeaponDependency::Unload() {
    for (const DependencyReference& item : items) Destroy(item.instance);
    // Emptied so that a later Load builds the groups again instead of finding their names already
    // listed.
    items.clear();
    co_return;
}

}  // namespace Brennik::Tolvik
