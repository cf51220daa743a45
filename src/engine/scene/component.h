#pragma once

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace Brennik::Engine {

/// A piece of behaviour or data on an object. An exception that leaves a hook is logged and the game goes on.
class Component : public SceneMember {
public:
    Component() = default;

    Ref<Object> Owner() const { return object; }
    const std::string& Name() const { return object->Name(); }
    const TypeInfo& GetTypeInfo() const { return *typeInfo; }
    FieldList Fields() const { return typeInfo->FieldsOf(*this); }

    bool IsEnabled() const { return enabled; }
    /// A disabled component gets no per-frame hooks, but its routines go on.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && object->IsActive(); }

    /// Runs the routine's first step at once. It ends when the component is destroyed or its object deactivated;
    /// on an inactive object it doesn't start.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines() { routines.StopAll(); }

    /// Once for each template or scene, after all its fields are read: derive reflected fields (copies inherit no
    /// others) and throw a `ContentError` for a mistake.
    virtual void OnValidate() {}
    /// When its object is first active. All objects that came with it are in place, and are created in authored
    /// order before any of them is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before its first update.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    /// Draws the developer GUI.
    virtual void OnGui() {}
    /// Draws helper shapes, while gizmos are on; the second only for the selected object and what is below it.
    virtual void OnGizmos() {}
    virtual void OnGizmosSelected() {}
    /// Its object, or an ancestor, got another parent.
    virtual void OnParentChanged() {}
    /// A child of its object came, went, changed its place or was switched on or off.
    virtual void OnChildrenChanged() {}
    /// Also before `OnDestroy`.
    virtual void OnDisable() {}
    /// Only after `OnCreate`. References to what dies with it still hold.
    virtual void OnDestroy() {}

private:
    friend class Lifecycle;

    const TypeInfo* typeInfo = nullptr;
    bool enabled = true;
    struct {
        bool created = false;
        bool live = false;  // between OnEnable and OnDisable
        bool started = false;
        bool dying = false;
        std::array<int, FrameHookCount> slots{-1, -1, -1, -1};
    } lifecycle;
    RoutineGroup routines;

    REFLECT_RECORD(enabled)
};

}  // namespace Brennik::Engine
