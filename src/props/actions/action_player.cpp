/*
 * Gathers an object's actions by kind at construction, initialises them, and then forwards each
 * event to the matching list. The lists hold references that are checked at each call, so actions
 * destroyed later are skipped.
 */
#include "props/actions/action_player.h"

namespace Brennik::Tolvik {
namespace {

/// By index, since an action may have its player torn down; and a piece of the owner may have been destroyed.
template <class Action>
void ForEach(const std::vector<Ref<Action>>& actions, auto visit) {
    // The size is read anew on each pass: a Teardown from within an action empties this very list,
    // which ends the loop.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (Action* action = actions[i].Get()) visit(*action);
    }
}

}  // namespace

ActionPlayer::ActionPlayer(Ref<Object> context)
    : activateActions(context->GetAllInChildren<ActivateAction>()),
      tickActions(context->GetAllInChildren<TickAction>()),
      hitActions(context->GetAllInChildren<HitAction>()),
      collisionActions(context->GetAllInChildren<CollisionAction>()) {
    ForAll(&AbstractAction::Initialize);
}

void ActionPlayer::Activate() {
    // The enabled switch isn't consulted for activation, unlike in Tick and Hit.
    ForEach(activateActions, [](ActivateAction& action) { action.Activate(); });
    activated = true;
}

void ActionPlayer::Tick() {
    ForEach(tickActions, [](TickAction& action) {
        if (action.IsActionEnabled()) action.Tick();
    });
}

void ActionPlayer::Hit(const DamageData& data) {
    ForEach(hitActions, [&](HitAction& action) {
        if (action.IsActionEnabled()) action.Execute(data);
    });
}

void ActionPlayer::JellyCollision(const JellyCollisionData& collision) {
    // Collision actions are also called whatever their switch says, so one that should respect it
    // must check it itself.
    ForEach(collisionActions, [&](CollisionAction& action) { action.ExecuteJellyCollision(collision); });
}

void ActionPlayer::EngineCollision(const Collision& collision) {
    ForEach(collisionActions, [&](CollisionAction& action) { action.ExecuteEngineCollision(collision); });
}

void ActionPlayer::EngineTrigger(Ref<Collider> trigger) {
    ForEach(collisionActions, [&](CollisionAction& action) { action.ExecuteEngineTrigger(trigger); });
}

void ActionPlayer::Restore() {
    // Goes through activate, tick, hit and collision actions in that order. Each one decides for
    // itself whether it is active enough to run its callbacks.
    ForAll(&AbstractAction::Restore);
    activated = false;
}

void ActionPlayer::ForAll(void (AbstractAction::*operation)()) {
    const auto apply = [&](AbstractAction& action) { (action.*operation)(); };
    ForEach(activateActions, apply);
    ForEach(tickActions, apply);
    ForEach(hitActions, apply);
    ForEach(collisionActions, apply);
}

}  // namespace Brennik::Tolvik
