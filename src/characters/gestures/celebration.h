#pragma once

#include "engine/core/routine.h"

namespace Brennik::Tolvik {

class Character;

/// A short gesture, made by moving a magnet or two for a moment; the wobble does the rest.
class ICelebration {
public:
    virtual ~ICelebration() = default;
    /// The routine does not need the celebration to live on, so a temporary will do.
    virtual Routine Run(Ref<Character> character) const = 0;
};

struct NodCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

struct GroundStompCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

/// A crouch, out of which the springs throw the body up.
struct JumpCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

struct HarderJumpCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

struct ImprovedJumpCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

/// A long shake of the head.
struct FailCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

/// A waggle of the head, to go with a speech bubble.
struct SpeechCelebration : ICelebration {
    Routine Run(Ref<Character> character) const override;
};

/// The everyday ones: the nod and the stomp.
namespace Celebration {
const ICelebration& GetCelebration(int index);
const ICelebration& Random();
}  // namespace Celebration

}  // namespace Brennik::Tolvik
