/*
 * Turns off the listener on its own object, then lets keys play a stinger or change the playlist's
 * clip. If its scene is the sole one loaded, it also has the audio manager log sounds, one second
 * after the start.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_manager.h"
#include "engine/device/input.h"
#include "engine/scene/scene.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

/// Plays a stinger and changes the music by key.
class AudioTests final : public Component {
    void OnCreate() override { GetComponent<AudioListener>()->SetEnabled(false); }

    void OnStart() override {
        if (Scenes::LoadedCount() == 1) Start(LogSoundsSequence());
    }

    void OnUpdate() override {
        constexpr std::pair<Key, std::string_view> Clips[] = {
            {Key::Alpha3, "Silence"}, {Key::Alpha4, "Music MainMenu Loop"}, {Key::Alpha5, "Music SkillMission Loop"}};
        if (Input::WentDown(Key::Alpha1)) GameAudio::PlayOneShot("UI Stinger Lose");
        // The keys are tested one by one, so of two pressed in the same frame the later in the
        // table has the last word.
        for (const auto& [key, clip] : Clips) {
            if (Input::WentDown(key)) GameAudio::ChangePlaylistClip("Sponkler PlaylistController Music", clip);
        }
    }

    static Routine LogSoundsSequence() {
        co_await Seconds(1);
        AudioManager::Instance()->SetLogSounds(true);
    }
};

REGISTER(AudioTests)

}  // namespace Brennik::Tolvik
