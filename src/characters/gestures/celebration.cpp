/*
 * Performs each gesture by looking up magnets on the character and handing them to one of three
 * coroutines, which swing, lower or shake them. The Run methods are plain functions that return
 * the helper's routine, and the helper holds its own copies of the magnets and numbers. That is
 * why nothing refers back to the celebration object once Run has returned. Oscillate and Crouch
 * note the starting positions and put the magnets back there at the end.
 */
#include "characters/gestures/celebration.h"

#include "characters/character.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/motion/tween.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {
namespace {

using enum ParticleCategory;

constexpr float pauseAfterCrouch = 0.2f;

Ref<Object> MagnetOf(Ref<Character> character, ParticleCategory category) {
    const auto magnet = character->GetSoftbodyController()->GetMagnet(category);
    // A missing magnet yields null, which Oscillate takes as nothing to do.
    return magnet ? magnet->Owner() : nullptr;
}

Routine Oscillate(Ref<Object> magnet, float duration, float strength, float frequency, Vec3 direction) {
    if (!magnet) co_return;
    const Vec3 origin = magnet->Position();
    // The magnet is tested again after each wait, since it may have gone in the meantime.
    for (float elapsed = 0; magnet && elapsed <= duration;) {
        elapsed += Time::Delta();
        // Each offset is taken from the noted origin and not from the current position, so the
        // swings do not add up to a drift.
        magnet->SetPosition(origin + direction * (std::sin(Time::Now() * frequency) * strength));
        co_await NextFrame();
    }
    if (magnet) magnet->SetPosition(origin);
}

Routine Crouch(std::vector<Ref<Object>> magnets, float duration, float depth) {
    std::vector<Vec3> origins;
    for (const Ref<Object>& magnet : magnets) origins.push_back(magnet->Position());
    // Capturing by reference works across the waits because the magnets and origins live in the
    // coroutine's frame.
    const auto lower = [&](float by) {
        for (size_t i = 0; i < magnets.size(); ++i) {
            if (magnets[i]) magnets[i]->SetPosition(origins[i] + Axis::Down * by);
        }
    };
    for (float elapsed = 0; elapsed <= duration;) {
        elapsed += Time::Delta();
        lower(depth);
        co_await NextFrame();
    }
    // The magnets return in a single step, not gradually, and this sudden release is what drives
    // the jump.
    lower(0);
    // The routine ends only after this pause, so a caller that tests for ground contact next, as
    // the out-of-bounds jump does, finds the body already on its way up.
    co_await Seconds(pauseAfterCrouch);
}

Routine Shake(Ref<Object> magnet, float duration) {
    ShakePosition(magnet, duration, {.strength = 0.1f, .vibrato = 5, .fadeOut = false});
    // The shake runs on its own, so the routine waits for the same time to end together with it.
    co_await Seconds(duration);
}

}  // namespace

Routine NodCelebration::Run(Ref<Character> character) const {
    // At 10 radians a second for one second the head makes about 1.6 swings, each reaching 0.4
    // times 0.3, or 0.12, upwards.
    return Oscillate(MagnetOf(character, Head), 1, 0.4f, 10, {0.1f, 0.3f, 0.01f});
}

Routine GroundStompCelebration::Run(Ref<Character> character) const {
    return Oscillate(MagnetOf(character, LeftFoot), 1.5f, 0.5f, 12, {0.1f, 1, 0.01f});
}

Routine JumpCelebration::Run(Ref<Character> character) const {
    return Crouch({MagnetOf(character, Head), MagnetOf(character, LeftShoulder)}, 0.2f, 0.5f);
}

Routine HarderJumpCelebration::Run(Ref<Character> character) const {
    // The sound is started by the call to Run itself, outside the routine that it returns.
    GameAudio::OnJumpChargeUp(character->Owner());
    return Crouch({MagnetOf(character, Head), MagnetOf(character, LeftShoulder)}, 0.3f, 0.7f);
}

Routine ImprovedJumpCelebration::Run(Ref<Character> character) const {
    return Crouch({MagnetOf(character, Head)}, 0.2f, 0.5f);
}

Routine FailCelebration::Run(Ref<Character> character) const { return Shake(MagnetOf(character, Head), 2); }

Routine SpeechCelebration::Run(Ref<Character> character) const { return Shake(MagnetOf(character, Head), 1); }

const ICelebration& Celebration::GetCelebration(int index) {
    static const NodCelebration nod;
    static const GroundStompCelebration stomp;
    static const std::array<const ICelebration*, 2> items{&nod, &stomp};
    // An index other than 0 or 1 throws std::out_of_range.
    return *items.at(index);
}

// The upper bound has to match the number of items in GetCelebration.
const ICelebration& Celebration::Random() { return GetCelebration(Engine::Random::Range(0, 2)); }

}  // namespace Brennik::Tolvik
