#pragma once

#include "engine/core/routine.h"
#include "engine/scene/object.h"

namespace Brennik::Tolvik {

/// Something that a speech bubble can point at.
class IDialogueTarget {
public:
    virtual ~IDialogueTarget() = default;

    /// What the bubble follows.
    virtual Ref<Object> GetTransform() const = 0;
    virtual Vec3 DialogueOffset() const = 0;
    /// The gesture that goes with a bubble; a character waggles its head.
    virtual Routine CelebrateSpeech() { return {}; }
};

}  // namespace Brennik::Tolvik
