/*
 * Keeps enabled listeners in the order they were enabled. When the last one is disabled, hearing
 * falls back to the one before it, and finally to the main camera.
 */
#include "engine/audio/audio_listener.h"

#include "engine/render/camera.h"

namespace Brennik::Engine {
namespace {
std::vector<AudioListener*> listeners;
}

REGISTER(AudioListener)

Ref<Object> AudioListener::Ears() {
    if (!listeners.empty()) return listeners.back()->Owner();
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->Owner() : Ref<Object>();
}

void AudioListener::OnEnable() { listeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(listeners, this); }

}  // namespace Brennik::Engine
