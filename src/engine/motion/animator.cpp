/*
 * Steps every enabled animator once per animation phase, moving each layer through its states and
 * posing the objects through one `ClipPlayer` per layer. Triggers and parameters only collect
 * until `Step` reads them, first to choose states and then to advance the clips. Starting is lazy:
 * while `startsOver` is set, `playbacks` may be empty or outdated, so whatever enters a state
 * calls `EnsureStarted` first.
 */
#include "engine/motion/animator.h"

#include "engine/core/strings.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {

REGISTER(Animator)

namespace {

std::vector<Ref<Animator>> running;

const PhaseHook step{Phase::Animation, [] {
                         // Gaps are closed only here, before the loop. `OnDisable` leaves a null
                         // instead of erasing, so the indices hold while animators switch each
                         // other off.
                         std::erase(running, nullptr);
                         // By index: a clip may switch other animators on.
                         for (size_t i = 0; i < running.size(); ++i) {
                             // A copy of the reference, because an animator enabled during the
                             // step may make `running` reallocate. The newcomer is still stepped
                             // in this same pass.
                             if (const Ref<Animator> animator = running[i])
                                 Log::Guarded("an animator", [&] { animator->Step(); });
                         }
                     }};

}  // namespace

AnimatorState AnimatorState::FromNode(const Node& node) { return {.clip = Engine::FromNode<Ref<Clip>>(node)}; }

void Animator::OnValidate() {
    for (int i = 0; i < LayerCount(); ++i) {
        const AnimatorLayer& layer = LayerAt(i);
        const auto expect = [&](const std::string& state) {
            // Empty means "any state" in `from` and "stay" in `then`. "Idle" passes unlisted
            // because `StateOf` has a rest state for it.
            if (state.empty() || state == "Idle" || layer.states.contains(state)) return;
            Node().FailUnknown("animator state", state, StateNames(i));
        };
        expect(layer.start);
        for (const auto& [name, state] : layer.states) {
            expect(state.then);
            // Binding finds a clip's mistakes when the content is checked, not in the middle of a game.
            ClipPlayer().Play(object, state.clip, 0);
        }
        for (const AnimatorTransition& transition : layer.transitions) {
            expect(transition.from);
            expect(transition.to);
            // The answer is dropped; the call is here to have the number behind '<' or '>' read
            // now.
            Holds(transition.when);
        }
    }
}

void Animator::OnEnable() { running.emplace_back(this); }

void Animator::OnDisable() {
    std::ranges::replace(running, Ref<Animator>(this), Ref<Animator>());
    // Switching off the component alone keeps the playbacks, so it resumes where it was.
    if (!object->IsActive()) Restart();
}

float Animator::GetFloat(std::string_view name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second;
}

void Animator::Play(std::string_view state) {
    // Without this, the next `Step` would enter the start states over the one chosen here.
    EnsureStarted();
    bool found = false;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (state != LayerAt(layer).start && !LayerAt(layer).states.contains(state)) continue;
        Enter(layer, std::string(state));
        found = true;
    }
    if (!found) Log::Missing("animator state", state);
}

void Animator::Restart() {
    // The playbacks stay as they are until the next `Step` or `Play`, and clip overrides survive.
    startsOver = true;
    triggers.clear();
    parameters.clear();
}

int Animator::LayerIndex(std::string_view name) const {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (LayerAt(layer).name == name) return layer;
    }
    return -1;
}

std::vector<std::string> Animator::StateNames(int layer) const {
    std::vector<std::string> names;
    for (const auto& [name, state] : LayerAt(layer).states) names.push_back(name);
    return names;
}

std::string Animator::CurrentState(int layer) const {
    return startsOver ? LayerAt(layer).start : playbacks.at(layer).state;
}

float Animator::StateLength(int layer) const {
    const AnimatorState& state = StateOf(layer);
    // A state that stands still or runs backwards has no useful length. Otherwise a clip of 3
    // seconds at speed 2 lasts 1.5; the animator's own speed isn't counted.
    if (state.speed <= 0) return 0;
    if (startsOver) return state.clip ? state.clip->Length() / state.speed : 0;
    return playbacks.at(layer).player.Length() / state.speed;
}

const AnimatorState& Animator::StateOf(int layer) const {
    static const AnimatorState atRest;
    const auto& states = LayerAt(layer).states;
    const auto found = states.find(CurrentState(layer));
    return found == states.end() ? atRest : found->second;
}

void Animator::EnsureStarted() {
    // The flag must fall before `Enter`, whose `StateOf` would otherwise keep answering with the
    // start state.
    if (!std::exchange(startsOver, false)) return;
    playbacks.resize(LayerCount());
    for (int layer = 0; layer < LayerCount(); ++layer) Enter(layer, LayerAt(layer).start);
}

void Animator::Enter(int layer, std::string name) {
    playbacks[layer].state = std::move(name);
    const AnimatorState& state = StateOf(layer);
    // Overrides are looked up on entry only, so a new one doesn't touch a state that is already
    // playing.
    const auto replaced = overrides.find(state.slot);
    const bool isReplaced = replaced != overrides.end() && replaced->second;
    playbacks[layer].player.Play(object, isReplaced ? replaced->second : state.clip, state.fade);
}

void Animator::Step() {
    EnsureStarted();
    std::vector<std::string> takenTriggers;
    for (int layer = 0; layer < LayerCount(); ++layer) FollowTransitions(layer, takenTriggers);
    // Erased after all layers have looked, so one trigger can move several layers in the same
    // step. Those that no layer took stay set.
    for (const std::string& trigger : takenTriggers) triggers.erase(trigger);

    // Fading follows the animator's speed, the clip also the state's: at speeds 2 and 0.5, a frame
    // of 0.02 seconds fades by 0.04 and plays 0.02.
    const float seconds = (realTime ? Time::RealDelta() : Time::Delta()) * speed;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        playbacks[layer].player.Advance(seconds, seconds * StateOf(layer).speed, LayerAt(layer).weight);
    }
}

void Animator::FollowTransitions(int layer, std::vector<std::string>& takenTriggers) {
    const Playback& playback = playbacks[layer];
    for (const AnimatorTransition& transition : LayerAt(layer).transitions) {
        const bool triggered = triggers.contains(transition.when);
        // A lasting condition such as "Speed > 0.5" must not lead from any state into the current
        // one, or it would restart it in each step. A trigger may restart it.
        const bool applies =
            transition.from.empty() ? triggered || transition.to != playback.state : transition.from == playback.state;
        if (!applies || !(triggered || Holds(transition.when))) continue;
        if (triggered) takenTriggers.push_back(transition.when);
        return Enter(layer, transition.to);
    }
    // Reached only if no listed transition applied. The set is sorted, so of several fitting
    // triggers the alphabetically first is taken.
    for (const std::string& trigger : triggers) {
        if (!LayerAt(layer).states.contains(trigger)) continue;
        takenTriggers.push_back(trigger);
        return Enter(layer, trigger);
    }
    const std::string& next = StateOf(layer).then;
    // A state without a clip has length 0 and so has ended at once, passing straight on to `then`.
    if (!next.empty() && playback.player.HasEnded()) Enter(layer, next);
}

bool Animator::Holds(std::string_view condition) const {
    // Negates comparisons too: "not Speed > 0.5" holds from 0.5 downwards. A parameter that was
    // never set counts as 0, so "not Switch" holds for it.
    if (condition.starts_with("not ")) return !Holds(condition.substr(4));
    const size_t sign = condition.find_first_of("<>");
    if (sign == std::string_view::npos) return GetBool(condition);
    const float value = GetFloat(Trim(condition.substr(0, sign)));
    const float limit = Node(Node::Kind::Number, std::string(Trim(condition.substr(sign + 1)))).AsFloat();
    return condition[sign] == '<' ? value < limit : value > limit;
}

}  // namespace Brennik::Engine
