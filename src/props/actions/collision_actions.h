#pragma once

#include "props/actions/action.h"

namespace Brennik::Tolvik {

/// Makes a rubber duck of its target: it springs off characters, and quacks whenever it is bumped or shot.
class CollisionActionBounceAwayFromTarget : public CollisionAction {
public:
    void ExecuteJellyCollision(const JellyCollisionData& collision) override;
    void ExecuteEngineCollision(const Collision&) override { Quack(); }

private:
    void Quack() const;

    float BouncePowerMultiplier = 5;

    REFLECT(CollisionActionBounceAwayFromTarget, CollisionAction, BouncePowerMultiplier)
};

}  // namespace Brennik::Tolvik
