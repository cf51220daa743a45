/*
 * Keeps trees of objects in step with their switches and calls the hooks of their components.
 * `UpdateActive` settles the `active` flags from the parents down and gathers the components whose
 * object changed; `RefreshAll` then creates them and enables or disables them. Newly enabled
 * components wait in `unstarted` until `StartPending` puts them on the hook lists that `Run`
 * walks. What is to be destroyed waits in `doomed` until `DestroyDue` runs its last hooks, ends
 * the references to it and then deletes it. Hooks may change these lists during a walk, and the
 * loops allow for it.
 */
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {
namespace {

/// The components that get one of the per-frame hooks. One that leaves is a hole until the next pass.
struct HookList {
    void (Component::*hook)();
    const char* name;
    std::vector<Component*> components;
    bool hasHoles = false;
};

struct Doomed {
    Ref<SceneMember> member;
    double time;
};

// The order must match `FrameHook` and the `overrides` of a type, since the same index is used for
// all three.
std::array<HookList, FrameHookCount> hookLists{{
    {&Component::OnFixedUpdate, "OnFixedUpdate"},
    {&Component::OnUpdate, "OnUpdate"},
    {&Component::OnLateUpdate, "OnLateUpdate"},
    {&Component::OnGui, "OnGui"},
}};
std::vector<Ref<Component>> unstarted;
std::vector<Doomed> doomed;

}  // namespace

std::unique_ptr<Object> Lifecycle::NewObject(std::string name) {
    return std::unique_ptr<Object>(new Object(std::move(name)));
}

std::unique_ptr<Object> Lifecycle::NewTrunk(Scene& scene) {
    // The trunk has no parent to take its state from, so scene and `active` are set by hand.
    // `UpdateActive` hands them on to what is linked below.
    std::unique_ptr<Object> trunk = NewObject(scene.Name());
    trunk->scene = &scene;
    trunk->active = true;
    return trunk;
}

Component& Lifecycle::NewComponent(Object& owner, const TypeInfo& type) {
    // The cast isn't checked: the type must be one of a component.
    auto* component = static_cast<Component*>(type.create());
    owner.components.emplace_back(component);
    component->object = &owner;
    component->typeInfo = &type;
    return *component;
}

std::unique_ptr<Object> Lifecycle::Copy(const Object& original) {
    CopyMap copies;
    std::unique_ptr<Object> copy = NewObject(original.name);
    // The whole tree is made before any field is copied, because a field may refer to an object
    // that comes later in it.
    CopyTree(original, *copy, copies);
    CopyFields(original, *copy, copies);
    return copy;
}

void Lifecycle::CopyTree(const Object& original, Object& copy, CopyMap& copies) {
    copies.Add(original, copy);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    copy.components.reserve(original.components.size());
    for (const auto& component : original.components) copies.Add(*component, NewComponent(copy, *component->typeInfo));
    copy.children.reserve(original.children.size());
    for (const auto& child : original.children) CopyTree(*child, Link(NewObject(child->name), copy), copies);
}

void Lifecycle::CopyFields(const Object& original, Object& copy, const CopyMap& copies) {
    // Relies on `CopyTree` having added components and children in the original's order, so that
    // equal indices belong together.
    for (size_t i = 0; i < copy.components.size(); ++i) {
        copy.components[i]->Fields().CopyFrom(original.components[i]->Fields(), copies);
    }
    for (size_t i = 0; i < copy.children.size(); ++i) CopyFields(*original.children[i], *copy.children[i], copies);
}

Object& Lifecycle::Link(std::unique_ptr<Object> child, Object& parent) {
    child->parent = &parent;
    child->MarkMoved();
    return *parent.children.emplace_back(std::move(child));
}

// The child must have a parent. It keeps its old scene and `active` until it is linked again and
// refreshed.
std::unique_ptr<Object> Lifecycle::Unlink(Object& child) {
    auto& siblings = child.parent->children;
    const auto place = siblings.begin() + child.SiblingIndex();
    std::unique_ptr<Object> owned = std::move(*place);
    siblings.erase(place);
    child.parent = nullptr;
    return owned;
}

void Lifecycle::UpdateActive(Object& object, std::vector<Ref<Component>>& changed) {
    const bool active = object.activeSelf && object.parent->active;
    // If neither differs, everything below is right already. The scene counts too: an object can
    // move to another scene and stay active.
    if (active == object.active && object.scene == object.parent->scene) return;
    object.scene = object.parent->scene;
    if (std::exchange(object.active, active) != active) {
        for (const auto& component : object.components) changed.emplace_back(component.get());
    }
    for (const auto& child : object.children) UpdateActive(*child, changed);
}

void Lifecycle::Refresh(Object& root) {
    // The root of a template has no parent, so its components get no hooks from here.
    if (!root.parent) return;
    std::vector<Ref<Component>> changed;
    UpdateActive(root, changed);
    RefreshAll(changed);
    NotifyChildrenChanged(*root.parent);
}

void Lifecycle::RefreshChildren(Object& parent) {
    std::vector<Ref<Component>> changed;
    for (const auto& child : parent.children) UpdateActive(*child, changed);
    RefreshAll(changed);
}

void Lifecycle::RefreshAll(const std::vector<Ref<Component>>& changed) {
    // Two passes, so that `OnEnable` of one component finds the others created.
    for (const Ref<Component>& component : changed) Create(*component);
    for (const Ref<Component>& component : changed) Refresh(*component);
}

void Lifecycle::Create(Component& component) {
    if (!component.object->active) {
        component.routines.StopAll();
    } else if (!component.lifecycle.dying && !std::exchange(component.lifecycle.created, true)) {
        Call(component, &Component::OnCreate, "OnCreate");
    }
}

void Lifecycle::Refresh(Component& component) {
    auto& state = component.lifecycle;
    const bool live = component.IsActiveAndEnabled() && state.created && !state.dying;
    // The new state is stored before any hook runs, so a hook that leads back here doesn't set off
    // the same change twice.
    if (std::exchange(state.live, live) == live) return;
    if (!live) {
        LeaveHookLists(component);
        Call(component, &Component::OnDisable, "OnDisable");
        return;
    }
    if (state.started) {
        JoinHookLists(component);
    } else {
        // A component switched off and on before its start is queued twice. `StartPending` skips
        // the second entry by its `started` flag.
        unstarted.emplace_back(&component);
    }
    Call(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Awaken(Component& component) {
    Create(component);
    Refresh(component);
}

void Lifecycle::NotifyParentChanged(Object& root) {
    for (const Ref<Component>& component : root.GetAllInChildren<Component>(Include::Inactive)) {
        if (component->lifecycle.created) Call(*component, &Component::OnParentChanged, "OnParentChanged");
    }
}

void Lifecycle::NotifyChildrenChanged(Object& parent) {
    // Components that aren't created yet are passed over, as `OnCreate` has to be their first
    // hook.
    for (size_t i = 0; i < parent.components.size(); ++i) {  // by index: a hook may add a component
        Component& component = *parent.components[i];
        if (component.lifecycle.created) Call(component, &Component::OnChildrenChanged, "OnChildrenChanged");
    }
}

void Lifecycle::JoinHookLists(Component& component) {
    for (int hook = 0; hook < FrameHookCount; ++hook) {
        if (!component.typeInfo->overrides[hook]) continue;
        // Remembering the place lets `LeaveHookLists` find the entry without a search.
        component.lifecycle.slots[hook] = int(hookLists[hook].components.size());
        hookLists[hook].components.push_back(&component);
    }
}

void Lifecycle::LeaveHookLists(Component& component) {
    for (int hook = 0; hook < FrameHookCount; ++hook) {
        const int slot = std::exchange(component.lifecycle.slots[hook], -1);
        if (slot < 0) continue;
        // Only blanked, because `Run` may be walking this list and erasing would shift the entries
        // after it.
        hookLists[hook].components[slot] = nullptr;
        hookLists[hook].hasHoles = true;
    }
}

void Lifecycle::StartPending() {
    while (!unstarted.empty()) {
        // The queue is swapped out first, since `OnStart` may enable more components. The outer
        // loop picks those up.
        for (const Ref<Component>& component : std::exchange(unstarted, {})) {
            if (!component || !component->lifecycle.live || std::exchange(component->lifecycle.started, true)) continue;
            // Joined before `OnStart`, so that a component that disables itself there is taken off
            // the lists again.
            JoinHookLists(*component);
            Call(*component, &Component::OnStart, "OnStart");
        }
    }
}

void Lifecycle::Run(FrameHook hook) {
    StartPending();
    HookList& list = hookLists[hook];
    // Closes the holes and renumbers the slots: in {A, null, C} the slot of C goes from 2 to 1.
    if (std::exchange(list.hasHoles, false)) {
        std::erase(list.components, nullptr);
        for (int slot = 0; Component * component : list.components) component->lifecycle.slots[hook] = slot++;
    }
    // The count is fixed beforehand, so a component that joins during the pass waits for the next
    // one. The index stays valid when the vector grows.
    for (size_t i = 0, count = list.components.size(); i < count; ++i) {
        if (Component* component = list.components[i]) Call(*component, list.hook, list.name);
    }
}

void Lifecycle::Call(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& exception) {
        Log::Exception(exception,
                       fmt::format("{}::{} of {}", component.typeInfo->Name(), hookName, component.object->PathName()));
    }
}

void Lifecycle::DestroyLater(Ref<SceneMember> member, float delay) {
    // At time 12.5 a delay of 2 gives 14.5. Without a delay the time is 0, which counts as due at
    // the next `DestroyDue`.
    if (member) doomed.push_back({member, delay > 0 ? Time::PreciseNow() + delay : 0});
}

void Lifecycle::DestroyDue() {
    for (size_t i = 0; i < doomed.size(); ++i) {  // by index: the last hooks may doom more
        // The entry is emptied before the hooks run, as they may add to the vector and move it.
        // Entries whose member has died along with something else are empty too and go in the
        // sweep below.
        if (doomed[i].member && doomed[i].time <= Time::PreciseNow()) DestroyNow(*std::exchange(doomed[i].member, {}));
    }
    std::erase_if(doomed, [](const Doomed& each) { return !each.member; });
}

void Lifecycle::DestroyNow(SceneMember& member) {
    Object& object = *member.object;
    // An object's `object` is itself, a component's is its owner, which tells the two apart.
    if (&object != &member) {
        auto& component = static_cast<Component&>(member);
        RunLastHooks({&component}, object);
        component.GetLife().End();
        // Searched after the hooks, which may have changed the list. The component is moved out
        // before the erase and deleted at the end of the block, when the list is whole again.
        const auto place = std::ranges::find(object.components, &component, &std::unique_ptr<Component>::get);
        const std::unique_ptr<Component> owned = std::move(*place);
        object.components.erase(place);
    } else if (object.parent) {
        Retire(object);
        // Fetched here because `Unlink` clears it.
        Object& parent = *object.parent;
        Unlink(object).reset();
        NotifyChildrenChanged(parent);
    } else {
        Log::Error("A template can't be destroyed: {}", object.name);
    }
}

void Lifecycle::RunLastHooks(const std::vector<Ref<Component>>& components, Object& root) {
    for (const Ref<Component>& component : components) {
        if (!component->object->IsChildOf(&root)) continue;  // an earlier hook has taken it away, say back to its pool
        // `dying` makes `Refresh` see the component as not live, which brings on `OnDisable`. All
        // are disabled before the first `OnDestroy`.
        component->lifecycle.dying = true;
        Refresh(*component);
    }
    for (const Ref<Component>& component : components) {
        if (!component->lifecycle.dying) continue;
        component->routines.StopAll();
        // Clearing `created` keeps `OnDestroy` to one call and shuts out later parent and child
        // notices.
        if (std::exchange(component->lifecycle.created, false)) Call(*component, &Component::OnDestroy, "OnDestroy");
    }
}

void Lifecycle::Retire(Object& root) {
    // Again until nobody is left, because a last hook may put something new below the root.
    for (;;) {
        std::vector<Ref<Component>> components = root.GetAllInChildren<Component>(Include::Inactive);
        // Those marked in an earlier round have had their last hooks, so the loop ends once a
        // round adds nobody new.
        std::erase_if(components, [](const Ref<Component>& component) { return component->lifecycle.dying; });
        if (components.empty()) break;
        RunLastHooks(components, root);
    }
    EndLives(root);
}

// Ends the lives of the whole subtree before any of it is deleted, so destructors don't meet
// references to half-deleted neighbours.
void Lifecycle::EndLives(Object& root) {
    root.GetLife().End();
    for (const auto& component : root.components) component->GetLife().End();
    for (const auto& child : root.children) EndLives(*child);
}

}  // namespace Brennik::Engine
