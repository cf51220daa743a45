#pragma once

#include "engine/scene/component.h"

namespace Wendrel::Core {

using namespace Brennik::Engine;

/// Like `GenericSingleton`, but it leaves twins alone, and one that it makes goes with its scene.
template <class T>
class Singleton : public Component {
public:
    static Ref<T> Instance() {
        if (instance) return instance;
        const std::vector<Ref<T>> found = Scenes::FindAll<T>();
        if (found.size() > 1) Log::Error("There is more than one {} in the scene.", TypeName(typeid(T)));
        instance = found.empty() ? Object::Create("_" + TypeName(typeid(T)))->template AddComponent<T>() : found[0];
        return instance;
    }

private:
    static inline Ref<T> instance;
};

/// The first of its kind outlives the scenes, and any later one destroys its own object.
template <class T>
class SingletonPersistent : public Component {
public:
    static inline Ref<T> Instance;

    void OnCreate() override {
        if (Instance) return Destroy(Owner());
        Instance = static_cast<T*>(this);
        Scenes::KeepAlive(Owner());
    }
};

}  // namespace Wendrel::Core
