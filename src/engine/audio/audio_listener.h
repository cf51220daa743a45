#pragma once

#include "engine/scene/component.h"

namespace Brennik::Engine {

/// The ears in the world. The one enabled last hears; without one, the main camera does.
class AudioListener : public Component {
public:
    /// None when there is neither.
    static Ref<Object> Ears();

    void OnEnable() override;
    void OnDisable() override;

    REFLECT(AudioListener, Component)
};

}  // namespace Brennik::Engine
