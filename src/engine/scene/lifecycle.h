#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Brennik::Engine {

/// Private to this folder: makes, links and ends objects and components, and calls their hooks at the right moments.
class Lifecycle {
public:
    // These call no hook.
    static std::unique_ptr<Object> NewObject(std::string name);
    static std::unique_ptr<Object> NewTrunk(Scene& scene);
    static Component& NewComponent(Object& owner, const TypeInfo& type);
    static std::unique_ptr<Object> Copy(const Object& original);
    static Object& Link(std::unique_ptr<Object> child, Object& parent);
    static std::unique_ptr<Object> Unlink(Object& child);

    /// Brings a subtree's hooks in line with its place and its switches, and tells its parent.
    static void Refresh(Object& root);
    static void RefreshChildren(Object& parent);
    static void Refresh(Component& component);
    /// The creation and enable hooks of a component that was just added.
    static void Awaken(Component& component);
    static void NotifyParentChanged(Object& root);
    static void NotifyChildrenChanged(Object& parent);

    static void StartPending();
    static void Run(FrameHook hook);
    static void Call(Component& component, void (Component::*hook)(), const char* hookName);

    static void DestroyLater(Ref<SceneMember> member, float delay);
    static void DestroyDue();
    /// Runs the last hooks of a subtree and ends all references to it. Its owner then deletes it.
    static void Retire(Object& root);

private:
    static void CopyTree(const Object& original, Object& copy, CopyMap& copies);
    static void CopyFields(const Object& original, Object& copy, const CopyMap& copies);
    static void UpdateActive(Object& object, std::vector<Ref<Component>>& changed);
    static void RefreshAll(const std::vector<Ref<Component>>& changed);
    static void Create(Component& component);
    static void JoinHookLists(Component& component);
    static void LeaveHookLists(Component& component);
    static void RunLastHooks(const std::vector<Ref<Component>>& components, Object& root);
    static void EndLives(Object& root);
    static void DestroyNow(SceneMember& member);
};

/// Builds the objects that an expanded description holds, with their references resolved and `OnValidate` run.
std::unique_ptr<Object> BuildObjects(const Node& description, std::string name);
/// Reads the fields of a component or an asset, then the overrides for its type.
void ReadFields(Tracked& instance, const TypeInfo& type, const Node& fields, const ReadContext& context);
/// Finds an object, or one of its components, by a path from `owner`.
Tracked& ResolveInScene(const Node& node, const RefTarget& target, Object& owner);
/// The file's `name`, or else the last step of its path.
std::string NameOfContent(const Node& description, std::string_view path);

namespace Scenes {
/// The content path of a scene. Throws a `ContentError` for an unknown one.
std::string PathOf(std::string_view name);
void ApplyPendingChanges();
void UnloadAll();
}  // namespace Scenes

void ForgetTemplates();
void ForgetAssets();
void ForgetFiles();

}  // namespace Brennik::Engine
