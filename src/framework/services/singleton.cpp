/*
 * The untyped half of the singleton lookup: GenericSingleton asks IsAvailable first, then passes
 * what it found to KeepOne and caches the result.
 */
#include "framework/services/singleton.h"

#include "engine/device/host.h"

namespace Brennik::Tolvik {

bool Singleton::IsAvailable(const std::type_info& type) {
    if (!Host::IsQuitting()) return true;
    Log::Warning("[Singleton] Instance '{}' will not be returned because the application is quitting.",
                 FullTypeName(type));
    return false;
}

Ref<Component> Singleton::KeepOne(const std::vector<Ref<Component>>& found, const TypeInfo& type) {
    if (found.empty()) {
        const Ref<Object> home = Object::Create(fmt::format("_{}(Singleton)", FullTypeName(*type.id)));
        // Only one made here is kept alive; one found in a scene is returned as it is.
        Scenes::KeepAlive(home);
        return home->AddComponent(type);
    }
    if (found.size() > 1) {
        Log::Warning(
            "There should never be more than one Singleton of type '{}' in the scene, but {} were found. The first "
            "instance found will be used, and all others destroyed.",
            FullTypeName(*type.id), found.size());
        // Starts at 1 to spare the one returned. The whole owning object goes, not just the
        // component.
        for (size_t i = 1; i < found.size(); ++i) Destroy(found[i]->Owner());
    }
    return found.front();
}

}  // namespace Brennik::Tolvik
