/*
 * Joins a duellist's input, aim, weapon, health and soft body. Input events turn the aim, charge
 * the weapon and kick the arm, while the ground check and the body call back to make the character
 * fall, stand up or die. Those paths share `state`, `pinnedState`, `isFalling` and `isDead`, which
 * decide what may happen next. `OnCreate` has to find the components before `InitializeWeapon` and
 * `Initialize` use them. To move the soft body, await `DisableSoftbody`, set the position, then
 * await `EnableSoftbody`, which also revives it.
 */
#include "characters/character.h"

#include "characters/footing/ground_check.h"
#include "characters/footing/out_of_bounds_restrictor.h"
#include "characters/gestures/celebration.h"
#include "characters/gestures/softbody_animator.h"
#include "characters/jelly/cluster_followers.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "characters/look/character_visuals.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/softbody/soft_body.h"
#include "platform/audio/game_audio.h"
#include "platform/input/character_input.h"
#include "stage/effects/particle_effects.h"
#include "stage/pose/pose_constraint.h"
#include "weapons/definitions/weapon_item.h"
#include "weapons/toggle_visibility.h"

namespace Brennik::Tolvik {

REGISTER(Character)

namespace {
constexpr float fullHealth = 100;
constexpr float aimLerpSpeed = 0.7f;
constexpr float armSinkingSpeed = 3;  // radians a second
constexpr float lowestShootingHeight = -0.5f;
constexpr float lowestSimulatedHeight = -10;
constexpr float groundSnapDistance = 0.2f;
constexpr float clingReach = 0.6f;
constexpr float clingTime = 1.2f;
constexpr float wriggleSpeed = 3;
constexpr float clownDelay = 0.2f;
}  // namespace

Vec3 CharacterInfo::TransformRight() const { return character->Owner()->Right(); }
bool CharacterInfo::IsFalling() const { return character->IsFalling(); }
bool CharacterInfo::IsInitialized() const { return character->softbodyController->IsInitialized(); }
// Also false at a height of -0.5 or less, even with shooting on. The trigger handlers check
// `shootingEnabled` alone.
bool CharacterInfo::ShootingAllowed() const {
    return character->shootingEnabled && character->Owner()->Position().y > lowestShootingHeight;
}

void Character::OnCreate() {
    static int lastOwnerId = 0;
    // Counts up from 1 across all characters, so none keeps the 0 that the field starts with.
    ownerId = ++lastOwnerId;
    origin = object->Position();
    softbodyController = GetComponent<SoftbodyController>();
    weaponController = GetComponent<WeaponController>();
    body = GetComponent<Body>();
    groundCheck = GetComponent<IGroundCheck>();
    visuals = GetComponent<CharacterVisuals>();
    outOfBoundsRestrictor = GetComponent<OutOfBoundsRestrictor>();
    softbodyAnimator = GetInChildren<ISoftbodyAnimator>();
    poseConstraints = GetComponent<IPoseConstraintGroup>();
    if (!poseConstraints) {
        poseConstraintsStub = std::make_shared<PoseConstraintGroupStub>();
        poseConstraints = poseConstraintsStub.get();
    }

    const Ref<JellyCenterOfMass> centerOfMass = GetInChildren<JellyCenterOfMass>();
    poseAimTarget = centerOfMass;
    info.character = this;
    info.Body = body->GetInfo();
    info.Weapon = weaponController->GetInfo();
    info.Aim = aimController.GetInfo();
    info.CenterOfMass = centerOfMass->Owner();
}

void Character::OnEnable() { groundCheck->OnGrounded.Add(this, &Character::OnGrounded); }
void Character::OnDisable() { groundCheck->OnGrounded.Remove(this, &Character::OnGrounded); }

void Character::SetInput(std::shared_ptr<IInput> newInput) {
    // The old input may live on elsewhere, so its handlers are removed first; otherwise it would
    // still steer this character.
    if (input) {
        input->OnTapShoot.RemoveAll(this);
        input->OnHoldShoot.RemoveAll(this);
        input->OnReleaseShoot.RemoveAll(this);
        input->OnDeltaAngle.RemoveAll(this);
    }
    input = std::move(newInput);
    if (!input) return;
    input->OnTapShoot.Add(this, &Character::OnInputShoot);
    input->OnHoldShoot.Add(this, &Character::OnInputHoldShoot);
    input->OnReleaseShoot.Add(this, &Character::OnInputReleaseShoot);
    input->OnDeltaAngle.Add(this, &Character::OnInputDeltaAngle);
    input->Initialize();
}

void Character::InitializeWeapon(Ref<WeaponItem> weapon) {
    weaponController->Equip(ownerId, weapon);
    aimController.recoilAmount = weapon->recoil.aim.strenght;
}

void Character::SetCharacterParticleEffects(const Template& effects) {
    if (effects) {
        characterParticleEffects = Instantiate<CharacterParticleEffects>(effects, object->Position(), Quat(), Owner());
    }
}

void Character::ResetCharacterParticleEffects() {
    if (characterParticleEffects) Destroy(std::exchange(characterParticleEffects, {})->Owner());
}

void Character::Initialize() {
    aimController.lerpSpeed = aimLerpSpeed;
    body->Initiate(
        ownerId, fullHealth, [this](HitArea, float) { OnDamageTaken(); }, [this](HitArea, float) { OnDeath(); });
    SetGodModeEnabled(true);
    inputEnabled = shootingEnabled = false;
}

void Character::OnUpdate() {
    weaponController->ConstrainRotation(info.Aim.CurrentAngleQuaternion());
    if (inputEnabled && input) input->Update();

    if (!Host::IsDevelopment()) return;
    if (Input::WentDown(Key::G) || Input::WentUp(Key::G)) SetGodModeEnabled(Input::WentDown(Key::G));
}

void Character::OnFixedUpdate() {
    if (!softbodyController->IsEnabled()) return;
    WriggleOffLedge();
    // Only a dead body, or a loose one in the air, pulls the root along. Otherwise the root stays
    // where it was put.
    if (IsOutOfBounds()) {
        softbodyController->DisableSimulation();
    } else if (isDead || (pinnedState == PinnedState::Free && !IsGrounded())) {
        SnapToStance();
    }
}

// One particle on top of an edge can hook a whole body there for good, where it can neither shoot nor be shot. So a
// fall that gets nowhere is given a kick, until it does.
void Character::WriggleOffLedge() {
    const bool isAdrift = state == CharacterState::Enter && !isDead && isFalling && !IsGrounded();
    // A fall that is still within 0.6 of `clingPosition` after 1 second waits; at 1.2 seconds it
    // is kicked. Getting further away, landing or being kicked moves the position and the time on
    // together, so two kicks are at least 1.2 seconds apart.
    if (isAdrift && glm::distance(object->Position(), clingPosition) < clingReach) {
        if (Time::Now() - clingStart < clingTime) return;
        const Vec3 aside = AngleAxis(Random::Range(0.0f, 360.0f), Axis::Up) * Axis::Forward;
        // Adds 3 upwards and 3 sideways. The heading is drawn anew each time, so a kick against an
        // obstacle is not simply repeated.
        softbodyController->Actor()->Solver().AddVelocity((Axis::Up + aside) * wriggleSpeed);
    }
    clingPosition = object->Position();
    clingStart = Time::Now();
}

void Character::OnGizmosSelected() {
    if (!shootingEnabled) return;
    Gizmos::SetColor(Color::Cyan);
    Gizmos::Sphere(poseAimTarget->Position(), 0.25f);
}

void Character::ChangeState(CharacterState value) {
    if (value == CharacterState::Exit) {
        // A survivor is shielded and keeps its ground check. A dead one loses both and lets go of
        // the weapon particles.
        SetGodModeEnabled(!isDead);
        groundCheck->SetEnabled(!isDead);
        if (isDead) softbodyController->PinStatus(ParticleCategoryGroups::Weapon, false);
    } else if (value == CharacterState::Enter && pinnedState == PinnedState::Frozen && !IsGrounded()) {
        Unpin();
    }
    state = value;
}

void Character::Unpin() {
    // The order matters: releasing everything last would let go of the weapon arm as well.
    softbodyController->PinStatus(ParticleCategoryGroups::All, false);
    softbodyController->PinStatus(ParticleCategoryGroups::Weapon, true);
    softbodyController->PinOffset(ParticleCategoryGroups::StandUp, {});
    pinnedState = PinnedState::Free;
}

void Character::Fall() {
    if (state != CharacterState::Prepare && state != CharacterState::Enter) return;
    pinnedState = PinnedState::Free;
    softbodyController->PinStatus(ParticleCategoryGroups::StandUp, false);
    // Without this pause, 0.1 seconds by default, the ground it is just leaving could stand it up
    // again at once.
    groundCheck->DisableFor(fallCooldown);
    isFalling = true;
    SnapToStance();
    if (const auto ramp = GetInChildren<JellyParticleMagnetAnimation>()) ramp->Execute();
}

void Character::StandUp(float height) {
    isFalling = false;
    // Snapping first fetches x and z from the soft body; the position set next keeps those and
    // replaces only the height.
    SnapToStance();
    // The ground is often found while the feet are still in the air; left up there, the root would stretch the body.
    SetPosition({object->Position().x, height, object->Position().z});
    softbodyController->PinStatus(ParticleCategory::LeftHand, true);  // being hung up lets go of it
    softbodyController->StandUp(height, standupTime);
}

void Character::SnapToStance() {
    if (!softbodyController->IsInitialized()) return;
    // `pinnedState` stays `Free` after the character has stood up again, so the number of pinned
    // magnets tells a standing body from a loose one. A standing one is let go here, which is how
    // a hit topples it.
    if (pinnedState == PinnedState::Free && softbodyController->PinnedMagnets() > 1) {
        softbodyController->PinStatus(ParticleCategoryGroups::StandUp, false);
    }
    object->SetPosition(softbodyController->StancePosition());
}

bool Character::IsGrounded() const { return groundCheck->IsGrounded(); }
bool Character::IsOutOfBounds() const { return object->Position().y < lowestSimulatedHeight; }
void Character::DisableOnGroundedCheck(float seconds) { groundCheck->DisableFor(seconds); }

void Character::OnGrounded(bool isGrounded, float height) {
    if (state == CharacterState::Prepare) return;
    // A frozen body has nothing to stand on here, so it starts to fall. If the same call reports
    // ground, a living character is then stood up by the next line.
    if (state == CharacterState::Enter && pinnedState == PinnedState::Frozen && !IsGrounded()) Fall();
    if (isGrounded && !isDead) StandUp(height);
}

void Character::OnDamageTaken() {
    // The threshold works as a switch: at `maximum` no hit unsettles the character, at other
    // values a hit does whatever its force.
    if (fallThreshHold == FallThreshhold::maximum || state != CharacterState::Enter) return;
    SnapToStance();
    groundCheck->DisableFor(damageCooldown);
}

void Character::OnDeath() {
    DropWeapon(Random::Range(0, 2) == 0 ? ForceDirection::GlobalForward : ForceDirection::GlobalBack);
    // `Fall` does nothing outside `Prepare` and `Enter`, so a death in another phase only drops
    // the weapon and sets the flag. Further hits on a body without health can bring it here again.
    Fall();
    isDead = true;
}

void Character::DrainHealth() {
    body->DrainHealth();
    // The body reports nothing when it is drained, so the death has to be played out from here.
    OnDeath();
}

void Character::SetShooting(bool value) {
    SetInputEnabled(value);
    SetFreeMovementEnabled(value);
    SetShootEnabled(value);
}

void Character::SetShootEnabled(bool value) {
    // Must run while `shootingEnabled` is still true, as the handler returns at once without it
    // and a begun charge would be left hanging. A charge that can still shoot ends with recoil,
    // just as on a real release.
    if (!value) OnInputReleaseShoot();
    shootingEnabled = value;
}

void Character::OnInputShoot() {
    if (!shootingEnabled) return;
    if (weaponController->RequiresChargeup()) {
        weaponController->BeginChargeup();
    } else if (weaponController->SingleFire()) {
        ApplyRecoil();
    }
}

void Character::OnInputHoldShoot() {
    if (shootingEnabled && weaponController->AutomaticFire()) ApplyRecoil();
}

void Character::OnInputReleaseShoot() {
    if (!shootingEnabled) return;
    // A weapon that cannot shoot cancels its charge, and then there is no recoil.
    if (weaponController->RequiresChargeup() && !weaponController->CanShoot()) weaponController->EndChargeup();
    if (!weaponController->HasBegunChargeup()) return;
    weaponController->EndChargeup();
    ApplyRecoil();
}

void Character::OnInputDeltaAngle(float delta) {
    aimController.TickAngle(delta);
    TurnArm();
}

void Character::ResetAim() {
    aimController.ResetAimAngle();
    TurnArm();
    weaponController->ConstrainRotation(info.Aim.CurrentAngleQuaternion());
}

void Character::LowerWeapon() {
    weaponController->HideAimGuide();
    if (!isDead) Start(SinkArm());
}

Routine Character::SinkArm() {
    // The duration is fixed at the start: 1.5 radians above the bottom at 3 radians a second take
    // 0.5 seconds. At the bottom or below it the loop does not run. Sinking adds to the angle each
    // frame instead of setting it, so other aim changes in the meantime still count.
    const float end = Time::Now() + (aimController.targetAngle - AimController::ClampAngleBottom) / armSinkingSpeed;
    for (; Time::Now() < end; co_await NextFrame()) OnInputDeltaAngle(-armSinkingSpeed * Time::Delta());
}

// The anchor turns the opposite way to the aim and in degrees, so 0.5 radians become about -28.6.
void Character::TurnArm() { weaponController->SetRotationAnchorX(aimController.currentAngle * -RadiansToDegrees); }

void Character::ApplyRecoil() {
    aimController.ApplyRecoil();
    TriggerArmRecoil();
}

void Character::TriggerArmRecoil() {
    const auto& kick = info.Weapon.WeaponData()->recoil.forces;
    JellyForce::Explosion(softbodyController->Actor(), info.Weapon.AnchorPosition(), kick.radius, kick.force,
                          -info.Weapon.AnchorForward());
}

void Character::SetTarget(Ref<IPoseControllable> target) {
    poseConstraints->SetConstraintTarget(weaponController->GetPoseControllable(), target);
}

Vec3 Character::AimPosition() const { return softbodyController->AimPosition(); }

void Character::SetBounds(const Bounds& bounds) {
    if (outOfBoundsRestrictor) outOfBoundsRestrictor->SetBounds(bounds);
}

void Character::StartOutOfBoundsRestrictor() {
    if (outOfBoundsRestrictor) outOfBoundsRestrictor->StartRestrictor();
}

void Character::StopOutOfBoundsRestrictor() {
    if (outOfBoundsRestrictor) outOfBoundsRestrictor->StopRestrictor();
}

void Character::ResetOutOfBoundsRestrictor() {
    if (outOfBoundsRestrictor) outOfBoundsRestrictor->ResetRestrictor();
}

void Character::SetVisibility(bool visible) {
    for (const auto& part : GetAllInChildren<IToggleVisibility>(Include::Inactive)) part->SetVisibility(visible);
}

Vec3 Character::DialogueOffset() const { return Axis::Up * 2.5f + object->Forward() * 0.75f; }

Routine Character::DisableSoftbody() {
    groundCheck->SetEnabled(false);
    softbodyController->PinStatus(ParticleCategoryGroups::All, false);
    // Keeps `OnFixedUpdate` from pulling a living character's root back to the soft body, and
    // tells `EnableSoftbody` to look for ground. The ground check is already off, so letting go of
    // the pins cannot set off a fall.
    pinnedState = PinnedState::Frozen;
    softbodyController->DisableSimulation();
    co_await EndOfFrame();
    SetPosition(origin);
    softbodyController->ResetMagnets();
    co_await EndOfFrame();
}

Routine Character::EnableSoftbody() {
    if (pinnedState == PinnedState::Frozen) {
        // Ground 0.3 away moves the root onto it, while at 0.05 the root is left alone. With no
        // ground at all the body becomes `Free`, so that the root follows it down.
        const std::optional<Vec3> ground = groundCheck->ManualGroundCheck(true);
        if (!ground) pinnedState = PinnedState::Free;
        if (ground && glm::distance(*ground, object->Position()) >= groundSnapDistance) SetPosition(*ground);
    }
    co_await EndOfFrame();
    softbodyController->ResetBody();
    co_await EndOfFrame();
    softbodyController->ResetMagnets();
    co_await EndOfFrame();
    softbodyController->EnableSimulation();
    co_await EndOfFrame();
    // Has to come before the ground check is switched on, because `OnGrounded` does not stand up a
    // dead character. Both wait until the simulation runs again.
    isDead = false;
    co_await EndOfFrame();
    groundCheck->SetEnabled(true);
}

Routine Character::OffsetPositionByLeftHandLocalZ() {
    if (identifier == Sponkler::Clown) co_await Seconds(clownDelay);
    // Read before the soft body is parked, since that moves the root and resets the magnets.
    const float offset = GetInChildren<LeftHandAimTarget>()->LocalPosition().z;
    co_await DisableSoftbody();
    // `DisableSoftbody` has put the root back at `origin`, so the step is measured from there and
    // not from where the character last stood.
    SetPosition(object->Position() + object->Right() * offset);
    co_await EnableSoftbody();
}

Routine Character::AnimateSoftbody(AnimationCategory category) {
    switch (category) {
        case AnimationCategory::Celebration: GameAudio::CelebrationDance(Owner(), identifier); break;
        case AnimationCategory::ShortCelebration: GameAudio::CelebrationDance(Owner(), Sponkler::Any); break;
        case AnimationCategory::Taunt: GameAudio::Taunt(Owner()); break;
        case AnimationCategory::None: break;
    }
    if (softbodyAnimator) {
        co_await softbodyAnimator->PlaySequence(category);
    } else {
        // Without an animator the routine still takes a frame, so a caller that repeats it cannot
        // spin within one.
        co_await NextFrame();
    }
}

Routine Character::Celebrate(const ICelebration& celebration) { return celebration.Run(this); }

Routine Character::CelebrateSpeech() { return Celebrate(SpeechCelebration()); }

void Character::PrepareToBeAnimated() {
    // With the ground check off, a landing cannot stand the body up in the middle of a clip.
    groundCheck->SetEnabled(false);
    pinnedState = PinnedState::Pinned;
}

// `pinnedState` remains `Pinned` after the clip, until a fall, `Unpin`, `DisableSoftbody` or
// `SetPinnedState` changes it.
void Character::AnimationCompleted() { groundCheck->SetEnabled(true); }

}  // namespace Brennik::Tolvik
