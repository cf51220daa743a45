#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace Brennik::Engine {

/// Objects that are loaded and unloaded together. Several scenes live side by side.
class Scene final : public Tracked {
public:
    explicit Scene(std::string name);

    const std::string& Name() const { return name; }
    /// The hidden parent of the scene's roots, to search or walk the scene from.
    Object& Trunk() const { return *trunk; }

private:
    std::string name;
    std::unique_ptr<Object> trunk;
};

namespace Scenes {

/// The names of all files under `content/scenes/`, without their folders.
std::vector<std::string> Available();
/// Adds a scene to those that are loaded. Its creation, enable and start hooks have run on return. Throws a
/// `ContentError` for an unknown or broken one.
Ref<Scene> Load(std::string_view name);
/// At the end of the frame.
void Unload(std::string_view name);
/// At the end of the frame: unloads every scene and loads this one.
void ReplaceAll(std::string name);

/// None when it isn't loaded.
Ref<Scene> Get(std::string_view name);
inline bool IsLoaded(std::string_view name) { return bool(Get(name)); }
int LoadedCount();
/// The loaded scenes in their order, then the one that holds what is kept alive.
const std::vector<Ref<Scene>>& All();

/// The scene that new objects join: the oldest, unless another is set.
Ref<Scene> Active();
void SetActive(Ref<Scene> scene);
/// Makes the object a root that belongs to no loaded scene, and so outlives them.
void KeepAlive(Ref<Object> object);

/// The first component of this type on an active object, in any scene.
template <class T>
Ref<T> Find(Include include = Include::Active) {
    for (const Ref<Scene>& scene : All()) {
        if (Ref<T> found = scene->Trunk().GetInChildren<T>(include)) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> FindAll(Include include = Include::Active) {
    std::vector<Ref<T>> all;
    for (const Ref<Scene>& scene : All()) {
        const std::vector<Ref<T>> found = scene->Trunk().GetAllInChildren<T>(include);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

/// The first active object of this name, in any scene.
Ref<Object> FindObject(std::string_view name);
/// The number of objects in all scenes.
int ObjectCount();

}  // namespace Scenes
}  // namespace Brennik::Engine
