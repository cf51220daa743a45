#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Lets a scene be started alone: it then loads the companion `scenes` that the application would have loaded.
class StandaloneBootRunner : public Component {
public:
    void OnStart() override { Start(BootSequence()); }

    static bool IsStandalone() { return Scenes::LoadedCount() == 1; }

protected:
    /// The scene's own start-up, once its companions are there.
    virtual void OnReady() {}

    template <class T>
    static void DisableScripts() {
        for (const Ref<T>& script : Scenes::FindAll<T>()) script->SetEnabled(false);
    }

private:
    Routine BootSequence();

    std::vector<std::string> scenes;

    REFLECT(StandaloneBootRunner, Component, scenes)
};

}  // namespace Brennik::Tolvik
