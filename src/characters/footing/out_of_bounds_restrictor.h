#pragma once

#include "characters/jelly/jelly_initializable.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class Character;

/// Makes a character who stands outside the arena's bounds jump back in, and hard to knock over until then.
class OutOfBoundsRestrictor : public Component, public IJellyActorDependency {
public:
    void SetActor(Ref<SoftBody> value) override { actor = value; }
    Routine Initialize() override;
    int Priority() const override { return 1; }

    /// An all-zero box switches the checks off.
    void SetBounds(const Bounds& restrictionBounds);
    const Bounds& GetBounds() const { return bounds; }
    void StartRestrictor() { startPermission = true; }
    /// A jump that has begun goes on.
    void StopRestrictor() { startPermission = false; }
    void ResetRestrictor();
    void ResetSlapp() { isCharacterSlappReady = true; }
    /// Calls back after that many seconds, unless the restrictor is reset first.
    void Timer(float time, std::function<void()> callBack);

    void OnUpdate() override;
    void OnGizmosSelected() override;

private:
    bool IsInside() const;
    bool IsFarOutside() const;
    /// Counts this check, and is true once the head has been still for enough of them.
    bool HasHeadSettled();
    Routine JumpBack();
    void ApplyForce();

    float magnetPercentalDistanceToOrigin = 0;
    int numberOfSafetyChecksBeforeJump = 0;
    float jumpHeight = 0;
    float jumpingDistance = 0;

    Bounds bounds;
    Ref<Character> character;
    Ref<SoftBody> actor;
    int magnetBoolCounter = 0;
    bool isCharacterSlappReady = true;
    bool startPermission = false;
    bool boundsExist = false;

    REFLECT(OutOfBoundsRestrictor, Component, magnetPercentalDistanceToOrigin, numberOfSafetyChecksBeforeJump,
            jumpHeight, jumpingDistance)
};

}  // namespace Brennik::Tolvik
