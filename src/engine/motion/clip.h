#pragma once

#include <array>
#include <optional>

#include "engine/motion/ease.h"
#include "engine/scene/asset.h"

namespace Brennik::Engine {

/// The keys of one property of one object.
class Track {
public:
    /// `keys` is one value, or a map from times to values that may name an `ease` for the way between them.
    Track(std::string objectPath, std::string property, const Node& keys);

    const std::string& ObjectPath() const { return objectPath; }
    const std::string& PropertyName() const { return property; }
    /// Whether its values are added to the rest pose.
    bool IsRelative() const { return property == "move" || property == "turn"; }
    /// False when a key is neither numbers, a colour nor a switch.
    bool IsNumeric() const { return numbers.size() == values.size(); }
    float Length() const { return times.back(); }

    Vec4 Sample(float time) const;
    /// The last key at or before that time, as it was written.
    const Node& KeyAt(float time) const { return values[IndexAt(time)]; }

private:
    size_t IndexAt(float time) const;
    void FitCurves();

    std::string objectPath;
    std::string property;
    std::vector<float> times;
    std::vector<Node> values;
    std::vector<Vec4> numbers;
    std::optional<Ease> ease;
    std::array<Curve, 4> curves;  // smooth through the keys, when there is no ease
};

/// A keyed movement of the objects below an `Animator`, with the commands that it calls on its way.
class Clip : public Asset {
public:
    struct Cue {
        float time = 0;
        std::string objectPath;
        std::string command;
        Node source;
    };

    void OnValidate() override;

    float Length() const { return length; }
    bool Loops() const { return loop; }
    const std::vector<Track>& Tracks() const { return parsedTracks; }
    const std::vector<Cue>& Cues() const { return cues; }

private:
    void AddCue(float time, const Node& call);

    float length = 0;  // at least until the last key or event
    bool loop = false;
    Node tracks;
    Node events;

    std::vector<Track> parsedTracks;
    std::vector<Cue> cues;

    REFLECT(Clip, Asset, length, loop, tracks, events)
};

}  // namespace Brennik::Engine
