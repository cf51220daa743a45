#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// A point for the camera to frame, which rises with the highest shell so that a lob stays in the picture.
class LobFollower : public Component {
public:
    void OnUpdate() override;

private:
    float headroom = 0;  // above the shell, since the camera lags behind

    REFLECT(LobFollower, Component, headroom)
};

}  // namespace Brennik::Tolvik
