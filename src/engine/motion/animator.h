#pragma once

#include <map>
#include <set>

#include "engine/motion/clip_player.h"

namespace Brennik::Engine {

/// A clip, and how an animator comes to it and leaves it.
struct AnimatorState {
    /// The path of a clip alone.
    static AnimatorState FromNode(const Node& node);

    Ref<Clip> clip;
    float speed = 1;
    float fade = 0;    // seconds of cross-fade into this state
    std::string then;  // the state that follows when the clip has ended; without one its last pose holds
    std::string slot;  // the name by which code may put another clip here

    REFLECT_RECORD(clip, speed, fade, then, slot)
};

/// A change of state, taken as soon as its condition holds.
struct AnimatorTransition {
    std::string from;  // any other state, if empty
    std::string to;
    std::string when;  // "Trigger", "Switch", "not Switch", "Number > 0.5" or "Number < 0.5"

    REFLECT_RECORD(from, to, when)
};

/// States of which one plays at a time. A trigger named like a state leads there from anywhere.
struct AnimatorLayer {
    std::string name;
    std::map<std::string, AnimatorState, std::less<>> states;
    std::vector<AnimatorTransition> transitions;
    std::string start = "Idle";  // which need not be listed: it is then the rest pose
    float weight = 1;

    REFLECT_RECORD(name, states, transitions, start, weight)
};

/// Plays clips on the objects below it, as triggers and parameters ask. Disabled, it pauses; when its object is
/// activated again, it starts over.
class Animator : public Component {
public:
    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// It stays set until a layer takes it, in this frame's animation phase at the earliest.
    void SetTrigger(std::string_view name) { triggers.emplace(name); }
    void ResetTrigger(std::string_view name) { triggers.erase(std::string(name)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    void SetFloat(std::string_view name, float value) { parameters[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;

    /// Starts that state from its beginning, in every layer that has it.
    void Play(std::string_view state);
    /// Back to the start states, with no trigger or parameter set.
    void Restart();
    /// From now on the states with this `slot` play that clip; none gives them their own back.
    void OverrideClip(std::string_view slot, Ref<Clip> replacement) { overrides[std::string(slot)] = replacement; }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    /// -1 for an unknown name. Layer 0 is "Base Layer".
    int LayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight) { LayerAt(layer).weight = weight; }
    /// In alphabetical order.
    std::vector<std::string> StateNames(int layer = 0) const;
    std::string CurrentState(int layer = 0) const;
    /// The seconds that the current state's clip lasts at the state's own speed.
    float StateLength(int layer = 0) const;

    /// The animation phase's side.
    void Step();

private:
    struct Playback {
        std::string state;
        ClipPlayer player;
    };

    int LayerCount() const { return 1 + int(layers.size()); }
    const AnimatorLayer& LayerAt(int layer) const { return layer == 0 ? base : layers.at(layer - 1); }
    AnimatorLayer& LayerAt(int layer) { return layer == 0 ? base : layers.at(layer - 1); }
    const AnimatorState& StateOf(int layer) const;
    void EnsureStarted();
    void Enter(int layer, std::string state);
    void FollowTransitions(int layer, std::vector<std::string>& takenTriggers);
    bool Holds(std::string_view condition) const;

    AnimatorLayer base{.name = "Base Layer"};
    std::vector<AnimatorLayer> layers;  // over the base; a later one wins
    float speed = 1;
    bool realTime = false;

    std::vector<Playback> playbacks;
    bool startsOver = true;
    std::set<std::string, std::less<>> triggers;
    std::map<std::string, float, std::less<>> parameters;
    std::map<std::string, Ref<Clip>, std::less<>> overrides;

public:
    /// Content writes the base layer's fields as the animator's own.
    template <class List>
    void ListFields(List& list) {
        Component::ListFields(list);
        list.Add("states, transitions, start, layers, speed, realTime", base.states, base.transitions, base.start,
                 layers, speed, realTime);
    }
};

}  // namespace Brennik::Engine
