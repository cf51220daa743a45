/*
 * Plays short effects as routines that spread their work over frames. CollectDeathStar starts
 * Flight, which copies the star, lifts it by one unit and then steers it towards a point far above
 * the view. ShowInPlace is a routine too, and its caller has to start it.
 */
#include "hud/feedback/feedback_player.h"

#include "engine/render/camera.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

REGISTER(GameplayFeedbackPlayer)

namespace {
constexpr float PhaseTime = 1;  // for the rise, and again for the flight
constexpr float ScreensUp = 5;
}  // namespace

void GameplayFeedbackPlayer::CollectDeathStar(Vec3 position, Ref<Camera> camera) {
    // Without a template there is no star and no sound.
    if (deathStarReference) Start(Flight(position, camera));
}

Routine GameplayFeedbackPlayer::ShowInPlace(Vec3 position, Template effect, float delay, float lifetime) {
    co_await Seconds(delay);
    const Ref<Object> copy = Instantiate(effect, position, Quat(), Owner());
    co_await Seconds(lifetime);
    Destroy(copy);
}

Routine GameplayFeedbackPlayer::Flight(Vec3 position, Ref<Camera> camera) {
    // As a child it goes with the scene, should that end in mid-flight.
    const Ref<Object> star = Instantiate(deathStarReference, position, Quat(), Owner());
    GameAudio::PlayOneShot(GetSoundGroup(GameAudioKeys::UI::Duel::Action::StarOut));
    const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    const Vec3 risen = position + Axis::Up;

    for (float progress = 0; progress < 1;) {
        // Frames of 0.25 seconds give 0.25, 0.5, 0.75 and 1, so the star has moved by the first
        // frame.
        progress += Time::Delta() / PhaseTime;
        star->SetPosition(Lerp(position, risen, ease.Evaluate(progress)));
        co_await NextFrame();
    }
    // If the camera goes, the flight is cut short and the star is destroyed below.
    for (float progress = 0; progress < 1 && camera;) {
        progress += Time::Delta() / PhaseTime;
        // Worked out anew each frame, so the star follows a moving camera. A curve value of 0.5
        // aims at a viewport height of 2.5.
        const Vec3 goal =
            camera->ViewportToWorld({0.5f, ScreensUp * deathStarYPosition.Evaluate(progress), camera->nearClip});
        star->SetPosition(Lerp(risen, goal, ease.Evaluate(progress)));
        co_await NextFrame();
    }
    Destroy(star);
}

}  // namespace Brennik::Tolvik
