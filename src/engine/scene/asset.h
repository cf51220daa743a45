#pragma once

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/scene/type_info.h"

namespace Brennik::Engine {

/// Designer data outside any scene: a content file with a `type`. It is loaded once, shared by all who name it, may
/// be changed at run time and lives until the game ends. A type that is baked instead of written in YAML gives
/// `static std::unique_ptr<T> LoadBaked(const std::string& path)`.
class Asset : public Tracked {
public:
    /// The file's `name`, or else its own name without folder and ending.
    const std::string& Name() const { return assetName; }
    void SetName(std::string name) { assetName = std::move(name); }
    /// What content calls it; empty for one written in place or made in code.
    const std::string& ContentPath() const { return contentPath; }

    /// Once its fields are read: derive what follows from them, and throw a `ContentError` for a mistake.
    virtual void OnValidate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    void ListFields(FieldList&) {}

private:
    friend class AssetStore;

    std::string assetName;
    std::string contentPath;
};

/// What a `Ref` field points at, with the type erased.
struct RefTarget {
    enum class Kind { Object, Component, Asset, Interface };

    Kind kind;
    const std::type_info* id;
    void* (*cast)(Tracked& candidate);
    Asset* (*loadBaked)(const std::string& path);
};

template <class T>
inline constexpr RefTarget RefTargetOf{
    std::is_same_v<std::remove_const_t<T>, Object> ? RefTarget::Kind::Object
    : std::is_base_of_v<Asset, T>                  ? RefTarget::Kind::Asset
    : std::is_base_of_v<Component, T>              ? RefTarget::Kind::Component
                                                   : RefTarget::Kind::Interface,
    &typeid(T),
    [](Tracked& candidate) -> void* { return dynamic_cast<std::remove_const_t<T>*>(&candidate); },
    []() -> Asset* (*)(const std::string&) {
        if constexpr (requires { T::LoadBaked(std::string()); }) {
            return [](const std::string& path) -> Asset* { return T::LoadBaked(path).release(); };
        } else {
            return nullptr;
        }
    }(),
};

/// Finds what a reference in content means. Throws a `ContentError` when that is nothing.
Tracked& ResolveReference(const Node& node, const RefTarget& target, const ReadContext& context);

/// The asset at a content path, such as "weapons/armory". Throws a `ContentError` when there is none of this type.
template <class T>
Ref<T> LoadAsset(std::string path) {
    Tracked& asset = ResolveReference(Node(std::move(path)), RefTargetOf<T>, {});
    return {static_cast<T*>(RefTargetOf<T>.cast(asset)), asset.GetLife()};
}

/// Where the resource of that name lies: a file anywhere under `resources/`, named for it, such as "Level 07".
/// Throws a `ContentError` that names the nearest resource when there is none.
std::string ResourcePath(std::string_view name);

/// An asset that the game asks for by its name only when it needs it.
template <class T>
Ref<T> LoadResource(std::string_view name) {
    return LoadAsset<T>(ResourcePath(name));
}

/// While a tree of objects is copied: the copy of each original.
class CopyMap {
public:
    CopyMap();
    void Add(const Tracked& original, Tracked& copy);
    /// Moves a pointer into an original to the same place in its copy; leaves any other alone.
    void Remap(const void*& pointer, Life& life) const;

private:
    uint64_t stamp;
};

template <class T>
struct ValueCodec<Ref<T>> {
    static void Read(Ref<T>& ref, const Node& node, const ReadContext& context) {
        Tracked& found = ResolveReference(node, RefTargetOf<T>, context);
        ref = {static_cast<T*>(RefTargetOf<T>.cast(found)), found.GetLife()};
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CopyMap& copies) {
        const void* pointer = from.Get();
        Life life = from.GetLife();
        copies.Remap(pointer, life);
        to = {static_cast<T*>(const_cast<void*>(pointer)), life};
    }
};

}  // namespace Brennik::Engine
