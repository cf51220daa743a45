#pragma once

#include "engine/motion/clip.h"
#include "engine/motion/property.h"

namespace Brennik::Engine {

/// Plays one clip at a time on the objects below a root. On a change of clip it fades over from where they are, and
/// takes what only the old clip keyed back to rest.
class ClipPlayer {
public:
    /// None plays nothing. Throws a `ContentError` when the clip keys something that isn't there.
    void Play(Ref<Object> root, Ref<Clip> clip, float fadeSeconds);
    /// `seconds` of fading and `clipSeconds` of the clip pass, and the objects are posed.
    void Advance(float seconds, float clipSeconds, float weight);

    float Length() const { return clip ? clip->Length() : 0; }
    bool HasEnded() const { return time >= Length(); }

private:
    struct Channel {
        Property property;
        Vec4 rest;
        Vec4 fadeFrom;
        const Track* track = nullptr;  // none while it returns to rest
        const Node* assigned = nullptr;
    };

    Ref<Object> Find(const std::string& path, const Node& where) const;
    void Bind(const Track& track);
    void Pose(float clipTime, float weight);
    void CallCues(float from, float to);

    Ref<Object> root;
    Ref<Clip> clip;
    std::vector<Channel> channels;
    float time = 0;
    bool isFresh = true;  // nothing of the clip has passed, not even its events at 0
    float fadeLength = 0;
    float faded = 0;
};

}  // namespace Brennik::Engine
