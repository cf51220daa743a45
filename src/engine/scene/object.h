#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/layer.h"

namespace Brennik::Engine {

class Scene;

/// Whether a search looks below inactive objects. Disabled components are always found.
enum class Include { Active, Inactive };

/// An object or a component: a place in a scene to search from. Searches match bases and interfaces, and go depth
/// first in authored order, starting with the object itself.
class SceneMember : public Tracked {
public:
    SceneMember(const SceneMember&) = delete;
    SceneMember& operator=(const SceneMember&) = delete;

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Scope::Self, Include::Inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Scope::Self, Include::Inactive);
    }
    template <class T>
    Ref<T> GetInChildren(Include include = Include::Active) const {
        return First<T>(Scope::Children, include);
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Include include = Include::Active) const {
        return All<T>(Scope::Children, include);
    }
    template <class T>
    Ref<T> GetInParents() const {
        return First<T>(Scope::Parents, Include::Inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetAllInParents() const {
        return All<T>(Scope::Parents, Include::Inactive);
    }

protected:
    SceneMember() = default;

    Object* object = nullptr;  // itself, or the component's owner

private:
    friend class Lifecycle;

    enum class Scope { Self, Children, Parents };
    struct Match {
        void* typed = nullptr;
        Life life;
    };
    using Cast = void* (*)(Tracked&);

    /// With a list it collects all matches; without one it returns the first.
    Match Search(Scope scope, Include include, Cast cast, std::vector<Match>* all) const;

    template <class T>
    Ref<T> First(Scope scope, Include include) const {
        const Match match = Search(scope, include, RefTargetOf<T>.cast, nullptr);
        return {static_cast<T*>(match.typed), match.life};
    }
    template <class T>
    std::vector<Ref<T>> All(Scope scope, Include include) const {
        std::vector<Match> matches;
        Search(scope, include, RefTargetOf<T>.cast, &matches);
        std::vector<Ref<T>> found;
        for (const Match& match : matches) found.emplace_back(static_cast<T*>(match.typed), match.life);
        return found;
    }
};

/// What stays as it is when an object gets a new parent.
enum class Keep { Local, World };

/// A node of a scene: a name, a transform, components and children.
class Object final : public SceneMember {
public:
    /// An empty object; without a parent it joins the active scene.
    static Ref<Object> Create(std::string name, Ref<Object> parent = {});
    ~Object() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from its root down, for messages.
    std::string PathName() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    Layer GetLayer() const { return layer; }
    void SetLayer(Layer value) { layer = value; }

    bool IsActiveSelf() const { return activeSelf; }
    /// In a scene, with itself and all its ancestors active.
    bool IsActive() const { return active; }
    /// Deactivating ends the routines of all components below.
    void SetActive(bool value);
    /// None for a template's objects.
    Ref<Scene> GetScene() const;

    /// Runs the creation and enable hooks at once if the object is active.
    template <class T>
    Ref<T> AddComponent() {
        return AddComponent(TypeOf<T>()).template As<T>();
    }
    Ref<Component> AddComponent(const TypeInfo& type);

    Ref<Object> Parent() const;
    Ref<Object> Root() const;
    /// Makes it the last child, even of the parent that it has. None makes it a root of its scene.
    void SetParent(Ref<Object> newParent, Keep keep = Keep::Local);
    /// True for itself too.
    bool IsChildOf(Ref<Object> ancestor) const;
    /// A copy of the list, safe to walk while the children change.
    std::vector<Ref<Object>> Children() const;
    int ChildCount() const { return int(children.size()); }
    Ref<Object> Child(int index) const { return children.at(index).get(); }
    /// A descendant by name or by a path of names; each step takes a child, or else the first deeper match.
    Ref<Object> Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Vec3(Matrix()[3]); }
    Quat Rotation() const;
    /// Exact unless it is turned under an unevenly scaled parent.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPose(Vec3 position, Quat rotation);
    void LookAt(Vec3 point, Vec3 up = Axis::Up);
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }

    /// From local to world space.
    const Mat4& Matrix() const {
        if (moved) UpdateWorld();
        return matrix;
    }
    Vec3 ToWorld(Vec3 localPoint) const { return Vec3(Matrix() * Vec4(localPoint, 1)); }
    Vec3 ToLocal(Vec3 worldPoint) const;
    /// Changes whenever the world transform does.
    uint32_t TransformVersion() const {
        Matrix();
        return transformVersion;
    }

    // For the engine's own passes over a scene, which change nothing while they walk.
    std::span<const std::unique_ptr<Object>> ChildList() const { return children; }
    std::span<const std::unique_ptr<Component>> ComponentList() const { return components; }

private:
    friend class Lifecycle;
    friend class SceneMember;

    explicit Object(std::string name);
    void MarkMoved();
    void UpdateWorld() const;

    std::string name;
    std::string tag;
    Layer layer;
    bool activeSelf = true;
    bool active = false;
    Scene* scene = nullptr;
    Object* parent = nullptr;  // a root's is the hidden trunk of its scene
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    mutable bool moved = true;
    mutable uint32_t transformVersion = 0;
    mutable Quat worldRotation;
    mutable Mat4 matrix;
};

/// Destroys an object or a component at the end of the frame, or of the frame in which `delay` seconds of game time
/// have passed. Harmless twice, and for none.
void Destroy(Ref<SceneMember> member, float delay = 0);

}  // namespace Brennik::Engine
