/*
 * Keeps the loaded scenes and the one for kept objects in a single state, and loads, unloads and
 * searches them. Load takes effect at once, while Unload and ReplaceAll leave a request that
 * ApplyPendingChanges carries out. `all` mirrors `loaded` index by index and ends with the kept
 * scene, and both loading and unloading rely on that order.
 */
#include "engine/scene/scene.h"

#include "engine/scene/content.h"
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {

Scene::Scene(std::string name) : name(std::move(name)), trunk(Lifecycle::NewTrunk(*this)) {}

namespace Scenes {
namespace {

struct State {
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> kept = std::make_unique<Scene>("KeptAlive");
    // Reads `kept`, so it must be declared after it.
    std::vector<Ref<Scene>> all{kept.get()};
    Ref<Scene> active;
    std::vector<Ref<Scene>> leaving;
    std::optional<std::string> replacement;
};

State& Current() {
    static auto* state = new State;
    return *state;
}

std::string_view NameIn(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// The scene must be in `loaded`, which the kept one isn't. A scene loaded during Retire would be
// appended, which can invalidate an iterator but not the index.
void UnloadNow(Scene& scene) {
    State& state = Current();
    const auto place = std::ranges::find(state.loaded, &scene, &std::unique_ptr<Scene>::get);
    const ptrdiff_t index = place - state.loaded.begin();
    Lifecycle::Retire(scene.Trunk());
    state.all.erase(state.all.begin() + index);
    // Holds the scene until it is out of both lists, so lookups no longer find it when it is
    // destroyed.
    const std::unique_ptr<Scene> owned = std::move(state.loaded[index]);
    state.loaded.erase(state.loaded.begin() + index);
    owned->GetLife().End();
}

Ref<Object> FindActive(const Object& parent, std::string_view name) {
    for (const auto& child : parent.ChildList()) {
        // Skips the whole branch, as nothing below an inactive object is active.
        if (!child->IsActive()) continue;
        if (child->Name() == name) return child.get();
        if (const Ref<Object> found = FindActive(*child, name)) return found;
    }
    return {};
}

int CountBelow(const Object& parent) {
    int count = parent.ChildCount();
    for (const auto& child : parent.ChildList()) count += CountBelow(*child);
    return count;
}

}  // namespace

std::vector<std::string> Available() {
    std::vector<std::string> names;
    for (const std::string& path : Content::List("scenes")) names.emplace_back(NameIn(path));
    std::ranges::sort(names);
    return names;
}

std::string PathOf(std::string_view name) {
    for (const std::string& path : Content::List("scenes")) {
        if (NameIn(path) == name) return path;
    }
    Node().FailUnknown("scene", name, Available());
}

Ref<Scene> Load(std::string_view name) {
    // Built before the lists are touched, so broken content throws without leaving a half-loaded
    // scene. The copied root is just a holder, whose children move under the trunk.
    const std::unique_ptr<Object> content = Lifecycle::Copy(*Template::Load(PathOf(name)).Root());
    State& state = Current();
    Scene& scene = *state.loaded.emplace_back(std::make_unique<Scene>(std::string(name)));
    state.all.insert(state.all.end() - 1, &scene);
    for (const Ref<Object>& root : content->Children()) Lifecycle::Link(Lifecycle::Unlink(*root), scene.Trunk());
    // Follows the loop, so that hooks find the scene's roots in place.
    Lifecycle::RefreshChildren(scene.Trunk());
    Lifecycle::StartPending();
    return &scene;
}

void Unload(std::string_view name) { Current().leaving.push_back(Get(name)); }

void ReplaceAll(std::string name) { Current().replacement = std::move(name); }

void ApplyPendingChanges() {
    State& state = Current();
    // Empties the list first, so an Unload made meanwhile waits for the next call.
    for (const Ref<Scene>& scene : std::exchange(state.leaving, {})) {
        if (scene) UnloadNow(*scene);
    }
    if (const std::optional<std::string> name = std::exchange(state.replacement, {})) {
        Log::Guarded("loading a scene", [&] {
            // Throws for an unknown name while the old scenes are still loaded.
            PathOf(*name);
            while (!state.loaded.empty()) UnloadNow(*state.loaded.back());
            Load(*name);
        });
    }
}

void UnloadAll() {
    State& state = Current();
    while (!state.loaded.empty()) UnloadNow(*state.loaded.back());
    Lifecycle::Retire(state.kept->Trunk());
    // Puts a fresh state in place first; the old one is destroyed on return, when Current() no
    // longer gives access to it.
    const State ended = std::exchange(state, {});
}

Ref<Scene> Get(std::string_view name) {
    for (const auto& scene : Current().loaded) {
        if (scene->Name() == name) return scene.get();
    }
    return {};
}

int LoadedCount() { return int(Current().loaded.size()); }

const std::vector<Ref<Scene>>& All() { return Current().all; }

// With no scene loaded, the front is the kept one.
Ref<Scene> Active() { return Current().active ? Current().active : All().front(); }

void SetActive(Ref<Scene> scene) { Current().active = scene; }

void KeepAlive(Ref<Object> object) { object->SetParent(&Current().kept->Trunk(), Keep::World); }

Ref<Object> FindObject(std::string_view name) {
    for (const Ref<Scene>& scene : All()) {
        if (const Ref<Object> found = FindActive(scene->Trunk(), name)) return found;
    }
    return {};
}

int ObjectCount() {
    int count = 0;
    for (const Ref<Scene>& scene : All()) count += CountBelow(scene->Trunk());
    return count;
}

}  // namespace Scenes
}  // namespace Brennik::Engine
