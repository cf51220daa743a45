/*
 * Poses objects from one clip's tracks and calls its cues as time passes. `Play` only binds;
 * nothing moves until `Advance`, which poses first and then calls the cues in the span just
 * passed. Both can run foreign code that calls `Play` again on this same player, so `isFresh`
 * doubles as the signal that the clip has changed and the work under way must stop.
 */
#include "engine/motion/clip_player.h"

namespace Brennik::Engine {

void ClipPlayer::Play(Ref<Object> newRoot, Ref<Clip> newClip, float fadeSeconds) {
    root = newRoot;
    clip = newClip;
    time = faded = 0;
    isFresh = true;
    fadeLength = fadeSeconds;
    std::erase_if(channels, [](const Channel& channel) { return !channel.property.Exists(); });
    // `rest` is carried over, not read again, since the object may be in mid-movement now. A
    // channel that the new clip doesn't bind keeps no track and fades back to rest.
    for (Channel& channel : channels) channel = {channel.property, channel.rest, channel.property.Read()};
    if (!clip) return;
    for (const Track& track : clip->Tracks()) Bind(track);
}

Ref<Object> ClipPlayer::Find(const std::string& path, const Node& where) const {
    const Ref<Object> found = path == "." ? root : root->Find(path);
    if (!found) where.Fail(fmt::format("there is no '{}' below '{}'", path, root->PathName()));
    return found;
}

void ClipPlayer::Bind(const Track& track) {
    const Node& where = track.KeyAt(0);
    const Property property(Find(track.ObjectPath(), where), track.PropertyName(), where);
    // The reverse is allowed: a property that isn't numeric takes its keys as written.
    if (property.IsNumeric() && !track.IsNumeric()) {
        where.Fail(fmt::format("a key doesn't fit '{}'", track.PropertyName()));
    }
    const auto known = std::ranges::find(channels, property, &Channel::property);
    if (known == channels.end()) {
        channels.push_back({property, property.Read(), property.Read(), &track});
    } else {
        known->track = &track;
    }
}

void ClipPlayer::Advance(float seconds, float clipSeconds, float weight) {
    const float length = Length();
    const bool loops = clip && clip->Loops() && length > 0;
    // Starting from -1 lets cues at time 0 fall into the first span.
    const float from = std::exchange(isFresh, false) ? -1 : time;
    const float to = time + clipSeconds;
    time = loops ? Repeat(to, length) : std::min(to, length);
    faded += seconds;
    if (weight > 0) Pose(time, weight);
    if (!clip) return;

    CallCues(from, to);
    // The part after the wrap: with length 2, a step of 0.2 from 1.9 calls the cues up to 2.1,
    // then those from the start to 0.1.
    if (loops && to >= length && !isFresh) CallCues(-1, time);
}

void ClipPlayer::Pose(float clipTime, float weight) {
    // A fade length of 0 skips the division and counts as finished.
    const float fade = faded < fadeLength ? Eased(Ease::InOutSine, faded / fadeLength) : 1;
    // By index: switching an object on runs hooks, which may play another clip.
    for (size_t i = 0; i < channels.size() && !isFresh; ++i) {
        Channel& channel = channels[i];
        // A copy, because writing may run hooks that rebuild `channels`. For the same reason
        // `assigned` is set before the call to `Assign`.
        const Property property = channel.property;
        if (!property.Exists()) continue;
        if (property.IsNumeric()) {
            Vec4 value = channel.rest;
            if (const Track* track = channel.track) {
                const Vec4 keyed = property.FromKey(track->Sample(clipTime), value, track->IsRelative());
                value = property.Blend(value, keyed, weight);
            }
            // The weight mixes the key with the rest pose, the fade then mixes that with the pose
            // at the change of clip.
            property.Write(property.Blend(channel.fadeFrom, value, fade));
        } else if (channel.track && channel.assigned != &channel.track->KeyAt(clipTime)) {
            channel.assigned = &channel.track->KeyAt(clipTime);
            property.Assign(*channel.assigned);
        }
    }
    // Once the fade is over, channels without a track are done; a later clip reads their rest
    // value anew.
    if (fade >= 1 && !isFresh) std::erase_if(channels, [](const Channel& channel) { return !channel.track; });
}

void ClipPlayer::CallCues(float from, float to) {
    for (const Clip::Cue& cue : clip->Cues()) {
        if (isFresh) return;  // a command played another clip
        // The start is excluded and the end included, so a cue on the border of two steps is
        // called once.
        if (cue.time <= from || cue.time > to) continue;
        bool answered = false;
        for (const Ref<Component>& component : Find(cue.objectPath, cue.source)->GetComponents<Component>()) {
            answered |= Types::RunCommand(*component, cue.command);
        }
        if (!answered) cue.source.Fail(fmt::format("nothing there has the command '{}'", cue.command));
    }
}

}  // namespace Brennik::Engine
