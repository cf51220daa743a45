/*
 * Turns a content description into a tree of objects with their components, and resolves the texts
 * that name an object or component in such a tree. BuildObjects walks the description once to make
 * the tree and list the components, then fills in their fields, then validates them.
 * ResolveInScene finds the named object outward from an owner, and asks the builder at work,
 * through a static pointer, about component keys.
 */
#include "engine/core/strings.h"
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {
namespace {

/// Makes all objects and components first and reads their fields afterwards, so that a field can name any of them.
class ObjectBuilder {
public:
    // Builds can nest. Each builder remembers the one it interrupts and puts it back on
    // destruction, so they must end in reverse order.
    ObjectBuilder() : outer(std::exchange(current, this)) {}
    ObjectBuilder(const ObjectBuilder&) = delete;
    ~ObjectBuilder() { current = outer; }

    std::unique_ptr<Object> Build(const Node& description, std::string name) {
        std::unique_ptr<Object> root = Lifecycle::NewObject(std::move(name));
        Describe(*root, description);
        for (const Entry& entry : entries) {
            ReadFields(*entry.component, entry.component->GetTypeInfo(), *entry.fields,
                       {.owner = entry.component->Owner().Get()});
        }
        // Waits until the last field is read, so that OnValidate can look at other components of
        // the tree.
        for (const Entry& entry : entries) Validate(entry);
        return root;
    }

    /// Whether content listed the component under this key, such as "BoxCollider#lid".
    static bool HasKey(const Component& component, std::string_view key) {
        // The plain type name matches at any time, but a key with a `#` part needs the build that
        // listed it to be running, since the entries go with the builder.
        if (component.GetTypeInfo().Name() == key) return true;
        return current && std::ranges::any_of(current->entries, [&](const Entry& entry) {
                   return entry.component == &component && entry.key == key;
               });
    }

private:
    // Borrows the key and the fields, so the description must outlive the build.
    struct Entry {
        Component* component;
        std::string_view key;
        const Node* fields;
    };

    void Describe(Object& object, const Node& description) {
        static const std::vector<std::string> keys{"name",  "position", "rotation",   "scale",   "active",
                                                   "layer", "tag",      "components", "children"};
        description.ExpectKeys(keys);
        // The name passed in, for a child its key in `children`, is the fallback.
        object.SetName(FromNode(description["name"], object.Name()));
        object.SetLocalPosition(FromNode<Vec3>(description["position"]));
        object.SetLocalRotation(FromNode<Quat>(description["rotation"]));
        object.SetLocalScale(FromNode(description["scale"], Vec3(1)));
        object.SetActive(FromNode(description["active"], true));
        object.SetLayer(FromNode(description["layer"], object.GetLayer()));
        object.SetTag(FromNode<std::string>(description["tag"]));
        ForEach(description["components"], [&](const std::string& key, const Node& fields) {
            entries.push_back({&Lifecycle::NewComponent(object, ComponentType(key, fields)), key, &fields});
        });
        ForEach(description["children"], [&](const std::string& name, const Node& childDescription) {
            Object& child = Lifecycle::Link(Lifecycle::NewObject(name), object);
            // Set before the child is described, so that the layer is inherited unless its own
            // description gives one.
            child.SetLayer(object.GetLayer());
            Describe(child, childDescription);
        });
    }

    template <class Visit>
    static void ForEach(const Node& map, Visit visit) {
        // Lets a description leave out `components` or `children`.
        if (map.IsNull()) return;
        for (int i = 0, size = MapSize(map); i < size; ++i) visit(map.Keys()[i], map.At(i));
    }

    static const TypeInfo& ComponentType(std::string_view key, const Node& fields) {
        // `BoxCollider#lid` gives `BoxCollider`. Without a `#`, find returns npos and substr keeps
        // the whole key.
        const std::string_view name = key.substr(0, key.find('#'));
        const TypeInfo* type = Types::Find(name);
        if (!type) fields.FailUnknown("component", name, Types::Names());
        if (!type->isComponent) fields.Fail(fmt::format("{} is an asset, not a component", name));
        return *type;
    }

    static void Validate(const Entry& entry) {
        try {
            entry.component->OnValidate();
        } catch (const std::exception& error) {
            entry.fields->Fail(
                fmt::format("{} of {}: {}", entry.key, entry.component->Owner()->PathName(), error.what()));
        }
    }

    static inline ObjectBuilder* current = nullptr;
    ObjectBuilder* outer;
    std::vector<Entry> entries;
};

void CollectNames(const Object& object, std::vector<std::string>& names) {
    names.push_back(object.Name());
    for (const auto& child : object.ChildList()) CollectNames(*child, names);
}

/// Looks below the owner first, then below each of its ancestors.
Object& FindFrom(Object& owner, std::string_view path, const Node& node) {
    for (Ref<Object> from = &owner; from; from = from->Parent()) {
        if (const Ref<Object> found = from->Find(path)) return *found;
        // A path that starts with a dot is relative to the owner, so its ancestors aren't tried.
        if (path.starts_with('.')) break;
    }
    std::vector<std::string> names;
    CollectNames(*owner.Root(), names);
    node.FailUnknown("object", path, names);
}

}  // namespace

std::unique_ptr<Object> BuildObjects(const Node& description, std::string name) {
    return ObjectBuilder().Build(description, std::move(name));
}

// The text is an object path with an optional component key: `box:BoxCollider#lid` finds the
// object `box`, then its component listed under `BoxCollider#lid`. Without a key, the first
// component that casts to the target type is taken.
Tracked& ResolveInScene(const Node& node, const RefTarget& target, Object& owner) {
    const std::vector<std::string> parts = Split(node.AsText(), ':');
    Object& object = FindFrom(owner, parts[0], node);
    if (target.kind == RefTarget::Kind::Object) return object;
    for (const auto& component : object.ComponentList()) {
        if (target.cast(*component) && (parts.size() == 1 || ObjectBuilder::HasKey(*component, parts[1]))) {
            return *component;
        }
    }
    node.Fail(fmt::format("'{}' has no {}", object.PathName(), parts.size() > 1 ? parts[1] : TypeName(*target.id)));
}

}  // namespace Brennik::Engine
