#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The part of a singleton that doesn't depend on its type.
class Singleton : public Component {
protected:
    /// False, with a warning, once the application is quitting.
    static bool IsAvailable(const std::type_info& type);
    /// The first of those that were found, or else a new one that outlives the scenes.
    static Ref<Component> KeepOne(const std::vector<Ref<Component>>& found, const TypeInfo& type);
};

/// A component of which there is one: the one in the loaded scenes, or else one made on first use.
template <class T>
class GenericSingleton : public Singleton {
public:
    /// None while the application quits.
    static Ref<T> Instance() {
        if (!IsAvailable(typeid(T))) return {};
        if (!instance) {
            const std::vector<Ref<T>> found = Scenes::FindAll<T>();
            instance = KeepOne({found.begin(), found.end()}, TypeOf<T>()).template As<T>();
        }
        return instance;
    }

private:
    static inline Ref<T> instance;
};

}  // namespace Brennik::Tolvik
