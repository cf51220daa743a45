#pragma once

#include "engine/core/ref.h"

namespace Brennik::Engine {

class Object;

/// The moments at which the engine's modules do their work, in the order of a frame.
enum class Phase {
    Input,
    // For each fixed step that is due, after `OnFixedUpdate`:
    Physics,
    SoftBodies,
    Contacts,
    // Then:
    Interpolation,
    Interface,
    // After `OnUpdate` and the routines:
    Tweens,
    Animation,
    // After `OnLateUpdate`:
    Cameras,
    Particles,
    Layout,
    Audio,
    Gui,
    // Only when a picture is wanted, so no logic may depend on them:
    DrawScene,
    DrawCanvas,
    DrawGui,
    // When the world ends, after all objects and assets are gone and while the graphics context still lives:
    Reset,
};

/// A module joins the frame by defining one of these in its `.cpp`.
struct PhaseHook {
    PhaseHook(Phase phase, void (*run)());
};

/// The frame loop.
namespace World {

/// Runs one frame, with or without its picture.
void Step(bool draw = false);
/// Draws the world as it stands.
void Draw();
/// Calls the `OnGui` hooks; the developer GUI does so inside its own frame.
void RunGuiHooks();
/// Calls the gizmo hooks of all active components; `selected` may be none.
void RunGizmoHooks(Ref<Object> selected);
/// Destroys all scenes, forgets all content and starts the clocks anew.
void Reset();

}  // namespace World
}  // namespace Brennik::Engine
