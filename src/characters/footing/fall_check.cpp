/*
 * Polls the object's height on every fifth frame and, while the character's state is Enter and the
 * body is alive, plays the falling death sound and drains the health.
 */
#include "characters/character.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

/// Takes all the health of a duellist who has dropped off the arena in a fight.
class FallCheck : public Component {
public:
    void OnCreate() override {
        character = GetComponent<Character>();
        body = GetComponent<Body>();
    }

    void OnUpdate() override {
        // The body stays below the limit after the drain, so the alive test is what keeps the
        // sound from playing again at each later check.
        if (Time::FrameCount() % framesBetweenChecks != 0 || !IsPlaying() || !IsOutOfBounds() || !IsAlive()) return;
        GameAudio::DeathByFalling(Owner());
        body->DrainHealth();
    }

private:
    static constexpr int framesBetweenChecks = 5;
    static constexpr float deadlyHeight = -5;

    bool IsPlaying() const { return character->State() == Character::CharacterState::Enter; }
    bool IsOutOfBounds() const { return object->Position().y < deadlyHeight; }
    bool IsAlive() const { return body->GetInfo().Alive(); }

    Ref<Character> character;
    Ref<Body> body;

    REFLECT(FallCheck, Component)
};

REGISTER(FallCheck)

}  // namespace Brennik::Tolvik
