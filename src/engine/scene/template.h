#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace Brennik::Engine {

/// A tree of objects to make copies of. Content gives its path, or writes it in place. It is built on first use and
/// shared; its objects are in no scene and get no hook but `OnValidate`, but they can be searched and changed.
class Template {
public:
    Template() = default;
    /// Throws a `ContentError` when there is no such file.
    static Template Load(std::string path);
    static Template FromNode(const Node& node);

    explicit operator bool() const { return source != nullptr; }
    /// The file's `name`, or else its own name without folder and ending.
    const std::string& Name() const;
    /// Empty for one written in place.
    const std::string& ContentPath() const;
    /// Throws for none, and a `ContentError` for a mistake in the content.
    Ref<Object> Root() const;
    Ref<Object> operator->() const { return Root(); }
    bool operator==(const Template&) const = default;

    struct Source;

private:
    Source* source = nullptr;
};

/// Copies an object with its children and their reflected fields, with the references among them remapped, and names
/// the copy "<name>(Clone)". Its creation and enable hooks have run on return. Without a parent it joins the active
/// scene. It keeps its local placement, unless a pose in the world is given.
Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent = {});
Ref<Object> Instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent = {});

inline Ref<Object> Instantiate(const Template& original, Ref<Object> parent = {}) {
    return Instantiate(original.Root(), parent);
}
inline Ref<Object> Instantiate(const Template& original, Vec3 position, Quat rotation, Ref<Object> parent = {}) {
    return Instantiate(original.Root(), position, rotation, parent);
}

/// The same, giving the component of this type on the copy's root.
template <class T, class... Args>
Ref<T> Instantiate(Args&&... args) {
    const Ref<Object> copy = Instantiate(std::forward<Args>(args)...);
    return copy->GetComponent<T>();
}

}  // namespace Brennik::Engine
