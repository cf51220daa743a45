#include "weapons/definitions/prioritized_weapon_list.h"

#include "engine/core/strings.h"

namespace Brennik::Tolvik {

std::string PrioritizedWeaponList::ToString() const {
    std::string text = "WeaponList:\n";
    for (const Priority priority : ValuesOf<Priority>()) {
        std::vector<std::string> names;
        for (const Ref<WeaponCase>& item : Items(priority)) names.push_back(item->Name());
        text += fmt::format("Priority: {}, count={}\n{}\n", priority, names.size(), Join(names, "\n"));
    }
    return text;
}

}  // namespace Brennik::Tolvik
