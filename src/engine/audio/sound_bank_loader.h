#pragma once

#include <vector>

#include "engine/audio/audio_manager.h"

namespace Brennik::Engine {

/// Gives the audio manager more banks for as long as its object is active: a weapon's sounds, for one.
class SoundBankLoader : public Component {
public:
    void OnEnable() override { OnUpdate(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::vector<Ref<SoundBank>> banks;
    Ref<AudioManager> manager;

    REFLECT(SoundBankLoader, Component, banks)
};

}  // namespace Brennik::Engine
