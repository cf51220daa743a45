#pragma once

#include "characters/body/body.h"
#include "characters/gestures/animation_category.h"
#include "common/dialogue_target.h"
#include "common/sponkler.h"
#include "engine/scene/component.h"
#include "stage/pose/pose_controller.h"
#include "stage/pose/pose_target_selector.h"
#include "weapons/aim/aim_controller.h"
#include "weapons/weapon_controller.h"

namespace Brennik::Tolvik {

class Character;
class CharacterParticleEffects;
class CharacterVisuals;
class ICelebration;
class IGroundCheck;
class IInput;
class ISoftbodyAnimator;
class OutOfBoundsRestrictor;
class SoftbodyController;

/// How the magnets hold a body: standing where it was put, for a show, or not since it was first knocked over.
ENUMERATION(PinnedState, Frozen, Pinned, Free)

/// The least force of a shot that knocks a character over.
ENUMERATION(FallThreshhold, minimum = 0, maximum = 6500)

/// A live, read-only view of a character, for the bot, the game modes and the HUD.
class CharacterInfo {
public:
    BodyInfo Body;
    WeaponInfo Weapon;
    AimInfo Aim;
    Ref<Object> CenterOfMass;

    Vec3 TransformRight() const;
    bool ShootingAllowed() const;
    bool IsFalling() const;
    bool IsInitialized() const;

private:
    friend class Character;

    Ref<Character> character;
};

/// A duellist: the hub that the game modes talk to. It binds an input to its aim and weapon, and decides when its
/// soft body falls, stands up and dies.
class Character : public Component, public IPoseCharacter, public IPoseTargetSelectorSource, public IDialogueTarget {
public:
    /// The phase that the game mode is in. Only in `Prepare` and `Enter` can a character fall.
    NESTED_ENUMERATION(CharacterState, None, Prepare, Enter, Exit)

    // Set-up, which the `CharacterBuilder` does.
    void SetInput(std::shared_ptr<IInput> input);
    void InitializeWeapon(Ref<WeaponItem> weapon);
    void SetCharacterParticleEffects(const Template& effects);
    void ResetCharacterParticleEffects();
    void Initialize();

    Sponkler Identifier() const { return identifier; }
    /// Stamped on its shots.
    int OwnerId() const { return ownerId; }
    const CharacterInfo& GetInfo() const { return info; }
    Ref<SoftbodyController> GetSoftbodyController() const { return softbodyController; }
    Ref<CharacterVisuals> Visuals() const { return visuals; }
    Ref<CharacterParticleEffects> GetCharacterParticleEffects() const { return characterParticleEffects; }

    // Phase, falling and death.
    CharacterState State() const { return state; }
    /// With none of the effects of `ChangeState`.
    void SetState(CharacterState value) { state = value; }
    void ChangeState(CharacterState value);
    void Ready(bool value) { ChangeState(value ? CharacterState::Enter : CharacterState::Exit); }
    PinnedState GetPinnedState() const { return pinnedState; }
    void SetPinnedState(PinnedState value) { pinnedState = value; }
    FallThreshhold FallThreshHold() const { return fallThreshHold; }
    void SetFallThreshHold(FallThreshhold value) { fallThreshHold = value; }
    /// Lets go of everything but the weapon arm.
    void Unpin();
    void Fall();
    void StandUp(float height = 0);
    /// Moves the root under the soft body.
    void SnapToStance();
    bool IsFalling() const { return isFalling; }
    bool IsGrounded() const;
    bool IsOutOfBounds() const;
    void DisableOnGroundedCheck(float seconds);
    bool IsDead() const { return isDead; }
    /// Only marks it dead; `DrainHealth` also drops its weapon and fells it.
    void Die() { isDead = true; }
    void DrainHealth();
    void ResetHealth(float maxHealth) { body->ResetHealth(maxHealth); }
    void ResetBodyPartHits() { body->ResetBodyPartHits(); }
    void SetGodModeEnabled(bool value) { body->SetGodMode(value); }

    // Input, aim and weapon.
    /// Input, free aim and shooting together.
    void SetShooting(bool value);
    /// Switching it off lets go of the trigger first.
    void SetShootEnabled(bool value);
    void SetInputEnabled(bool value) { inputEnabled = value; }
    void SetFreeMovementEnabled(bool value) { aimController.freeMovement = value; }
    void ResetAim();
    /// The fight is over: the aim guide goes until the weapon is reset, and the arm sinks. It can be raised again.
    void LowerWeapon();
    void ResetWeapon() { weaponController->ResetWeapon(); }
    void BulletLimit(int value) { weaponController->BulletLimit(value); }
    void DropWeapon(ForceDirection direction) { weaponController->DropWeapon(direction); }
    void Confetti(bool value) { weaponController->Confetti(value); }
    void SetWeaponVisibility(bool value) { weaponController->SetWeaponVisibility(value); }
    void ResetShoulderRotation() { weaponController->SetRotationAnchorY(0); }
    void SetWeaponRotation(Quat rotation) { weaponController->SetWeaponRotation(rotation); }
    void SetShoulderRotation(Quat rotation) { weaponController->SetShoulderRotation(rotation); }

    // Turning towards a target, and being one.
    void SetTarget(Ref<IPoseControllable> target) override;
    Ref<IPoseConstraintGroup> PoseConstraints() override { return poseConstraints; }
    Ref<IPoseControllable> PoseAimTarget() override { return poseAimTarget; }
    Ref<Object> PoseTargetSource() const override { return info.Weapon.BarrelEndTransform(); }
    Vec3 AimPosition() const;

    // The arena's bounds; without a restrictor these do nothing.
    void SetBounds(const Bounds& bounds);
    void StartOutOfBoundsRestrictor();
    void StopOutOfBoundsRestrictor();
    void ResetOutOfBoundsRestrictor();

    // The root. Moving it takes the soft body along only between `DisableSoftbody` and `EnableSoftbody`.
    void SetPosition(Vec3 position) { object->SetPosition(position); }
    void SetRotation(Quat rotation) { object->SetRotation(rotation); }
    void ResetRotation() { object->SetLocalRotation({}); }
    void SetVisibility(bool visible);
    Ref<Object> GetTransform() const override { return object; }
    Vec3 DialogueOffset() const override;

    /// Parks the soft body where the character was spawned.
    Routine DisableSoftbody();
    /// Starts the soft body afresh, and alive, where the root now is.
    Routine EnableSoftbody();
    /// Steps aside, so that the weapon hand is where the root was.
    Routine OffsetPositionByLeftHandLocalZ();
    Routine AnimateSoftbody(AnimationCategory category);
    Routine Celebrate(const ICelebration& celebration);
    Routine CelebrateSpeech() override;
    /// These two bracket a clip.
    void PrepareToBeAnimated();
    void AnimationCompleted();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnGizmosSelected() override;

private:
    friend class CharacterInfo;

    void OnInputShoot();
    void OnInputHoldShoot();
    void OnInputReleaseShoot();
    void OnInputDeltaAngle(float delta);
    void ApplyRecoil();
    void TriggerArmRecoil();
    void TurnArm();
    Routine SinkArm();

    void OnGrounded(bool isGrounded, float height);
    void WriggleOffLedge();
    void OnDamageTaken();
    void OnDeath();

    Sponkler identifier = Sponkler::Default;
    float damageCooldown = 0.1f;  // how long the ground is ignored after a hit...
    float fallCooldown = 0.1f;    // ...and after a fall
    float standupTime = 0.64f;

    int ownerId = 0;
    Vec3 origin;
    CharacterInfo info;
    std::shared_ptr<IInput> input;
    AimController aimController;
    Ref<SoftbodyController> softbodyController;
    Ref<WeaponController> weaponController;
    Ref<Body> body;
    Ref<IGroundCheck> groundCheck;
    Ref<CharacterVisuals> visuals;
    Ref<ISoftbodyAnimator> softbodyAnimator;
    Ref<OutOfBoundsRestrictor> outOfBoundsRestrictor;
    Ref<CharacterParticleEffects> characterParticleEffects;
    Ref<IPoseControllable> poseAimTarget;
    Ref<IPoseConstraintGroup> poseConstraints;
    std::shared_ptr<IPoseConstraintGroup> poseConstraintsStub;

    CharacterState state = CharacterState::None;
    PinnedState pinnedState = PinnedState::Frozen;
    FallThreshhold fallThreshHold = FallThreshhold::minimum;
    bool isDead = false;
    bool isFalling = false;
    Vec3 clingPosition;  // where a fall last got to, and when
    double clingStart = 0;
    bool inputEnabled = false;
    bool shootingEnabled = false;

    REFLECT(Character, Component, identifier, damageCooldown, fallCooldown, standupTime)
};

}  // namespace Brennik::Tolvik
