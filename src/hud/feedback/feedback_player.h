#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {
class Camera;
}

namespace Brennik::Tolvik {

/// Plays the star that rises out of a knocked-out duellist and flies off the top of the screen.
class GameplayFeedbackPlayer final : public Component {
public:
    void CollectDeathStar(Vec3 position, Ref<Camera> camera);
    /// Leaves a copy of the template standing there, after a delay and for a while, both in game time.
    Routine ShowInPlace(Vec3 position, Template effect, float delay, float lifetime);

private:
    Routine Flight(Vec3 position, Ref<Camera> camera);

    Template deathStarReference;
    Curve deathStarYPosition = Curve::EaseInOut(0, 0, 1, 1);  // of the point that it flies at; 1 is five screens up

    REFLECT(GameplayFeedbackPlayer, Component, deathStarReference, deathStarYPosition)
};

}  // namespace Brennik::Tolvik
