/*
 * Implements the scene tree: lookup of components and objects, moves between parents, and
 * transforms that are worked out lazily. Parents own their children, while `parent` points back
 * up. An object joins or leaves a parent through Lifecycle, and a Refresh follows once the links
 * are in place. Local setters mark an object and its descendants as moved, and the next read of
 * Matrix() recomputes what it needs, parents first.
 */
#include "engine/scene/object.h"

#include "engine/core/strings.h"
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {
namespace {

Object* FindBelow(const Object& parent, std::string_view name) {
    for (const auto& child : parent.ChildList()) {
        if (child->Name() == name) return child.get();
    }
    // The direct children were compared above, so a near match wins over a deeper one that comes
    // earlier.
    for (const auto& child : parent.ChildList()) {
        if (Object* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

SceneMember::Match SceneMember::Search(Scope scope, Include include, Cast cast, std::vector<Match>* all) const {
    if (!object) return {};
    for (const auto& component : object->components) {
        const Match match{cast(*component), component->GetLife()};
        if (match.typed && !all) return match;
        if (match.typed) all->push_back(match);
    }
    if (scope == Scope::Parents && object->parent) return object->parent->Search(scope, include, cast, all);
    if (scope != Scope::Children) return {};
    for (const auto& child : object->children) {
        // Tests activeSelf, as a template's objects are in no scene and so not `active`. The
        // object that the search starts from isn't tested.
        if (!child->activeSelf && include == Include::Active) continue;
        if (const Match match = child->Search(scope, include, cast, all); match.typed) return match;
    }
    return {};
}

Object::Object(std::string name) : name(std::move(name)) { object = this; }

Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    Object& created =
        Lifecycle::Link(Lifecycle::NewObject(std::move(name)), parent ? *parent : Scenes::Active()->Trunk());
    Lifecycle::Refresh(created);
    return &created;
}

std::string Object::PathName() const { return Parent() ? parent->PathName() + "/" + name : name; }

void Object::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) Lifecycle::Refresh(*this);
}

Ref<Scene> Object::GetScene() const { return scene; }

Ref<Component> Object::AddComponent(const TypeInfo& type) {
    Component& component = Lifecycle::NewComponent(*this, type);
    Lifecycle::Awaken(component);
    return &component;
}

Ref<Object> Object::Parent() const {
    // A scene's trunk has a scene but no parent, and is reported as no parent. A template's root
    // has no scene, so its children do get it as their parent.
    const bool isRoot = !parent || (parent->scene && !parent->parent);
    return isRoot ? nullptr : parent;
}

Ref<Object> Object::Root() const { return Parent() ? parent->Root() : Ref(object); }

void Object::SetParent(Ref<Object> newParent, Keep keep) {
    if (!scene) throw std::logic_error("A template's objects stay where they are: " + PathName());
    Object& target = newParent ? *newParent : scene->Trunk();
    if (target.IsChildOf(this) || !target.scene) throw std::logic_error(target.PathName() + " can't hold " + name);
    // The world placement and the old parent must be read before the relinking below changes them.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Object& oldParent = *parent;
    Lifecycle::Link(Lifecycle::Unlink(*this), target);
    if (keep == Keep::World) {
        SetPose(position, rotation);
        // If a world scale of 1 reads as 2 under the new parent, the factor is 0.5. An axis scaled
        // to nothing gives an infinite or NaN factor, and the local scale then stays as it is.
        const Vec3 factor = scale / WorldScale();
        if (IsFinite(factor)) SetLocalScale(localScale * factor);
    }
    if (&oldParent != &target) {
        Lifecycle::NotifyParentChanged(*this);
        Lifecycle::NotifyChildrenChanged(oldParent);
    }
    Lifecycle::Refresh(*this);
}

bool Object::IsChildOf(Ref<Object> ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsChildOf(ancestor));
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> copy;
    copy.reserve(children.size());
    for (const auto& child : children) copy.emplace_back(child.get());
    return copy;
}

Ref<Object> Object::Find(std::string_view path) const {
    Object* found = object;
    for (const std::string& step : Split(path, '/')) {
        // A failed step leaves null, which skips the remaining steps. The raw `parent` lets `..`
        // climb from a root to the trunk, so `../lid` can reach another root.
        if (found && step != ".") found = step == ".." ? found->parent : FindBelow(*found, step);
    }
    return found;
}

int Object::SiblingIndex() const {
    if (!parent) return 0;
    return int(std::ranges::find(parent->children, this, &std::unique_ptr<Object>::get) - parent->children.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to) return;
    // Moves one element and keeps the order of the rest: in A B C D, moving A to 2 gives B C A D,
    // and moving D to 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    Lifecycle::NotifyChildrenChanged(*parent);
}

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(localPosition, position) != position) MarkMoved();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(localRotation, rotation) != rotation) MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(localScale, scale) != scale) MarkMoved();
}

Quat Object::Rotation() const {
    // Called for its side effect: it refreshes worldRotation if the object has moved.
    Matrix();
    return worldRotation;
}

Vec3 Object::WorldScale() const {
    // Undoing the world rotation leaves the scale on the diagonal, with its sign.
    const Mat3 stretch = glm::mat3_cast(glm::conjugate(Rotation())) * Mat3(Matrix());
    return {stretch[0][0], stretch[1][1], stretch[2][2]};
}

void Object::SetPosition(Vec3 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(glm::normalize(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation));
}

void Object::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Object::LookAt(Vec3 point, Vec3 up) { SetRotation(LookRotation(point - Position(), up)); }

Vec3 Object::ToLocal(Vec3 worldPoint) const {
    const Vec3 local = glm::inverse(Mat3(Matrix())) * (worldPoint - Position());
    if (IsFinite(local)) return local;
    // An axis is scaled to nothing: keep the others.
    const Vec3 turned = glm::conjugate(Rotation()) * (worldPoint - Position());
    const Vec3 scale = WorldScale();
    // Picks per axis without blending, so a division by zero doesn't leak through. Without
    // rotation or offset, the point (4, 5, 6) under scale (2, 0, 1) becomes (2, 0, 6).
    return glm::mix(turned / scale, Vec3(0), glm::lessThan(glm::abs(scale), Vec3(1e-12f)));
}

void Object::MarkMoved() {
    // A marked object already has marked descendants, because updating a child updates its parent
    // first. The walk can stop here, which keeps repeated moves between two reads cheap.
    if (std::exchange(moved, true)) return;
    for (const auto& child : children) child->MarkMoved();
}

void Object::UpdateWorld() const {
    matrix = Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (parent) {
        // Matrix() also refreshes the parent's worldRotation, so it must come before the next line
        // reads that field.
        matrix = parent->Matrix() * matrix;
        worldRotation = parent->worldRotation * localRotation;
    }
    moved = false;
    ++transformVersion;
}

void Destroy(Ref<SceneMember> member, float delay) { Lifecycle::DestroyLater(member, delay); }

}  // namespace Brennik::Engine
