/*
 * Loads a bank by parsing its groups from the JSON at `path` plus `Ending`; data that doesn't
 * parse throws `ContentError`.
 */
#include "engine/audio/sound_bank.h"

#include "engine/scene/content.h"

namespace Brennik::Engine {

std::unique_ptr<SoundBank> SoundBank::LoadBaked(const std::string& path) {
    auto bank = std::make_unique<SoundBank>();
    if (!FromJson(Content::ReadBytes(path + Ending), bank->groups))
        throw ContentError("the sound bank '" + path + "' is damaged");
    return bank;
}

}  // namespace Brennik::Engine
