#include "engine/audio/sound_bank_loader.h"

namespace Brennik::Engine {

REGISTER(SoundBankLoader)

// Asked every frame, because the manager's scene may be loaded after this one.
void SoundBankLoader::OnUpdate() {
    if (manager || !AudioManager::Instance()) return;
    manager = AudioManager::Instance();
    for (const Ref<SoundBank>& bank : banks) manager->AddBank(*bank);
}

void SoundBankLoader::OnDisable() {
    if (!manager) return;
    for (const Ref<SoundBank>& bank : banks) manager->RemoveBank(*bank);
    manager = {};
}

}  // namespace Brennik::Engine
