/*
 * Turns a clip's written tracks and events into keys that can be sampled and cues that can be
 * called. `OnValidate` does all the parsing, so mistakes are reported at their node before
 * anything plays. A track keeps its values as written beside their numeric form; only when every
 * key has numbers may it be sampled, otherwise players take the written key through `KeyAt`.
 */
#include "engine/motion/clip.h"

#include <charconv>

namespace Brennik::Engine {

REGISTER(Clip)

namespace {

float TimeOf(const Node& map, int index) {
    const std::string& text = map.Keys()[index];
    float time = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
    // The whole text must be consumed, so "1.5s" is refused as well as a negative time.
    if (error != std::errc() || end != text.data() + text.size() || time < 0) {
        map.At(index).Fail(fmt::format("'{}' is not a time in seconds", text));
    }
    return time;
}

std::optional<Vec4> NumbersOf(const Node& value) {
    if (value.GetKind() == Node::Kind::Bool) return Vec4(value.AsBool());
    if (value.IsNumber()) return Vec4(value.AsFloat());
    if (value.IsText()) {
        const std::optional<Color> color = Color::Parse(value.AsText());
        return color ? std::optional(color->Rgba()) : std::nullopt;
    }
    if (!value.IsList() || value.Size() > 4 || !std::ranges::all_of(value.Items(), &Node::IsNumber)) return {};
    // Components that a short list leaves out keep these values: [1, 2] becomes (1, 2, 0, 1).
    Vec4 numbers{0, 0, 0, 1};
    for (int i = 0; i < value.Size(); ++i) numbers[i] = value.At(i).AsFloat();
    return numbers;
}

}  // namespace

Track::Track(std::string objectPath, std::string property, const Node& keys)
    : objectPath(std::move(objectPath)), property(std::move(property)) {
    if (!keys.IsMap()) {
        // A lone value is one key at 0 and so holds for the whole clip.
        times = {0};
        values = {keys};
    }
    for (int i = 0; keys.IsMap() && i < keys.Size(); ++i) {
        if (keys.Keys()[i] == "ease") {
            ease = FromNode<Ease>(keys.At(i));
            continue;
        }
        const float time = TimeOf(keys, i);
        // `IndexAt` searches by halves and `Sample` divides the time between neighbours, so the
        // times must rise strictly.
        if (!times.empty() && time <= times.back()) keys.At(i).Fail("the times of keys must rise");
        times.push_back(time);
        values.push_back(keys.At(i));
    }
    if (times.empty()) keys.Fail("a track needs a key");

    for (const Node& value : values) {
        // A value without numbers is left out, which makes the counts differ; that is how
        // `IsNumeric` knows.
        if (const std::optional<Vec4> read = NumbersOf(value)) numbers.push_back(*read);
    }
    if (IsNumeric() && !ease) FitCurves();
}

void Track::FitCurves() {
    // One curve per component: keys [1, 2] at 0 and [3, 4] at 1 give the first axis the points (0,
    // 1) and (1, 3).
    for (int axis = 0; axis < 4; ++axis) {
        Node points = Node::List();
        for (size_t i = 0; i < times.size(); ++i) {
            Node& point = points.Append(Node::List());
            point.Append(times[i]);
            point.Append(numbers[i][axis]);
        }
        curves[axis] = Curve::FromNode(points);
    }
}

size_t Track::IndexAt(float time) const {
    // With keys at 0, 1 and 2, time 1 finds index 1. Before the first key the signed difference is
    // -1, which is raised to 0.
    return std::max<ptrdiff_t>(std::ranges::upper_bound(times, time) - times.begin() - 1, 0);
}

Vec4 Track::Sample(float time) const {
    const size_t i = IndexAt(time);
    // The last key holds from its time on, and switches jump instead of blending.
    if (i + 1 == times.size() || values[i].GetKind() == Node::Kind::Bool) return numbers[i];
    // Unclamped, because the back and elastic eases leave the range from 0 to 1 on their way.
    if (ease) return LerpUnclamped(numbers[i], numbers[i + 1], Eased(*ease, InverseLerp(times[i], times[i + 1], time)));
    return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time), curves[3].Evaluate(time)};
}

void Clip::OnValidate() {
    parsedTracks.clear();
    for (int i = 0; !tracks.IsNull() && i < MapSize(tracks); ++i) {
        const Node& properties = tracks.At(i);
        for (int j = 0; j < MapSize(properties); ++j) {
            const Track& track = parsedTracks.emplace_back(tracks.Keys()[i], properties.Keys()[j], properties.At(j));
            // Only ever grows, so a written length beyond the last key stands and the final pose
            // is held until then.
            length = std::max(length, track.Length());
        }
    }
    cues.clear();
    for (int i = 0; !events.IsNull() && i < MapSize(events); ++i) AddCue(TimeOf(events, i), events.At(i));
}

void Clip::AddCue(float time, const Node& call) {
    if (call.IsList()) {
        // A list calls several commands at the same time, in its order.
        for (const Node& item : call.Items()) AddCue(time, item);
        return;
    }
    const std::string& text = call.AsText();
    // Split at the last dot: "Door.Open" calls `Open` on "Door", while "Open" alone goes to the
    // root. Whether that object exists and knows the command shows only when the cue is called.
    const size_t dot = text.rfind('.');
    const bool hasPath = dot != std::string::npos;
    const std::string command = hasPath ? text.substr(dot + 1) : text;
    if (!Types::TakesArgument(command, {})) call.Fail(fmt::format("unknown command '{}'", command));
    cues.push_back({time, hasPath ? text.substr(0, dot) : ".", command, call});
    length = std::max(length, time);
}

}  // namespace Brennik::Engine
