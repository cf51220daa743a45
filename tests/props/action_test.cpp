/*
 * Checks the components that react when a target is hit, activated, ticked or touched. Most tests
 * list cases as component text, a number of hits, a time to run and a condition. Build puts the
 * text into a shared bench and activates the target, then the case is shot at, time runs and the
 * condition is read. Check repeats each case without its components, so that a condition that
 * holds anyway is noticed. The later tests cover sounds, scoring, resets, animation and contact
 * with a character.
 */
#include "characters/character_fixture.h"
#include "engine/audio/audio_manager.h"
#include "engine/canvas/label.h"
#include "engine/motion/animator.h"
#include "engine/render/line.h"
#include "engine/render/model.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "props/shards/shards.h"
#include "props/spawners/targets/trap_spawners.h"
#include "props/target_fixture.h"
#include "props/targets/target_motion.h"
#include "stage/camera/camera_shake.h"

namespace Brennik::Tolvik {
namespace {

// Must agree with the positions of Target and Track in the bench, because offsets are measured
// from here.
constexpr Vec3 start{5, 3, 0};

/// A weightless target with one of everything that an action may work on, next to a trap and a curve.
constexpr std::string_view bench = R"(
    children:
      Trap: {{extends: targets/spawners/trap, position: [-20, 0, 0], with: {{wait: 0, every: 5}}}}
      Track: {{extends: targets/props/track, position: [5, 3, 0], with: {{to: [-4, 1, 0]}}}}
      Target:
        position: [5, 3, 0]
        layer: Props
        components: {{SpawnTarget: {{durability: 3, points: 100}}, RigidBody: {{gravity: false, angularDrag: 0}}, {}}}
        children:
          A: {{components: {{Collider: {{}}, SpawnSubTarget: {{}}, Model: {{shape: targets/can}}, Animator: {{}}}}}}
          B: {{components: {{SpawnSubTarget: {{}}}}}}
          Hat: {{position: [0, 2, 0], components: {{DontDestroyOnDestroy: {{}}, Collider: {{}}}}}}
          Smoke: {{components: {{ParticleSystem: {{playOnEnable: true, looping: true, rate: 20, lifetime: 0.2}}}}}}
          Sparks: {{components: {{ParticleSystem: {{burst: 5}}}}}})";

class ActionTest : public TargetFixture {
protected:
    struct Case {
        std::string components;
        // The bench gives the target a durability of 3, so three hits shoot it down, while 0
        // leaves it merely activated.
        int hits;
        float seconds;
        // Called after the hits and the waiting time. It must look up its values then, since the
        // cases are written down before a target exists.
        std::function<bool()> holds;
    };

    void Build(const std::string& components) {
        // The doubled braces of the bench come out as single ones, and the one bare pair takes the
        // components. An empty text leaves the target with just its SpawnTarget and RigidBody.
        level = Spawn(fmt::format(bench, components));
        target = level->GetInChildren<SpawnTarget>();
        body = target->GetComponent<RigidBody>();
        trap = level->GetInChildren<SkeetSpawner>();
        // Listens before the activation, so that a hit reported during it isn't missed.
        target->OnHit.Add(this, [this](const TargetHitData& hit) { reports.push_back(hit); });
        // The list belongs to the fixture and would otherwise still hold the reports of the
        // previous build.
        reports.clear();
        target->Activate();
    }

    /// Each case must hold with its components, and must not without them.
    void Check(const std::vector<Case>& cases) {
        for (const Case& row : cases) {
            for (const bool present : {true, false}) {
                Build(present ? row.components : "");
                Shoot(target, row.hits);
                RunSeconds(row.seconds);
                // Compared with present and not just with true: the second round has to find the
                // condition false.
                EXPECT_EQ(row.holds(), present) << row.components;
                End();
            }
        }
    }

    static bool Near(Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.05f; }
    // The function returned captures the fixture and not the body, so it reads the body of the
    // latest Build. The helpers below work the same way.
    auto Flies(Vec3 velocity) {
        return [=, this] { return Near(body->Velocity(), velocity); };
    }
    auto Spins(Vec3 spin) {
        return [=, this] { return Near(body->AngularVelocity(), spin); };
    }
    auto MovedBy(Vec3 offset) {
        return [=, this] { return Near(target->Position(), start + offset); };
    }
    auto Scaled(float size) {
        return [=, this] { return Near(target->Owner()->LocalScale(), Vec3(size)); };
    }
    template <class T>
    Ref<T> On(std::string_view child) {
        return target->Owner()->Find(child)->GetComponent<T>();
    }
    bool Shows(std::string_view child) { return target->Owner()->Find(child)->IsActive(); }
    // Counts whatever is found in the scenes, not just below the target, so leftovers of an
    // earlier case would count too.
    static size_t Shards() { return Scenes::FindAll<ShardVisuals>().size(); }

    Ref<SpawnTarget> target;
    Ref<RigidBody> body;
    Ref<SkeetSpawner> trap;
    std::vector<TargetHitData> reports;
};

TEST_F(ActionTest, HitActions) {
    struct Shaker : Tracked, ICameraShakeService {
        void Shake(CameraShakeType type) override { last = type; }
        // Keeps the last shake until the camera row takes it with std::exchange, which puts the
        // empty value back. Without that, the round without the component would still see the
        // shake.
        CameraShakeType last{};
    } shaker;
    CameraShakeLocator::SetService(&shaker);

    // Left open for each row to close. One hit adds a speed of 5 to the weightless target, so
    // three add 15. With divisors of 2 and 4 for the second and third hit it is 5 + 2.5 + 1.25 =
    // 8.75.
    const std::string gentle = "HitActionApplyForceAtPoint: {useHitForceMultiplier: true, hitForceMultiplier: 0.1, ";
    // Two hits must leave 3 shards, the valid amount: the invalid one would give 2, and a split at
    // both hits at least 4.
    const std::string validator = R"(HitActionSplitPropValidator: {validAmount: 3, inValidAmount: 2,
        validatedHitShards: [targets/debris/star], invalidatedHitShards: [targets/debris/flat]})";
    // The order of components matters in the row with HitActionDisableAction: the hit first
    // enables the scaling, which then still acts on that same hit and gives 0.9. Scaling takes 0.1
    // per hit, hence 0.8 after two. The mystery box asks for two hits and gets three, yet the trap
    // may release just one item. Rows with a time of 0 expect their effect at once, before a frame
    // has run.
    Check({
        {gentle + "divideForceByGivenNumbers: true, secondHit: 2, thirdHit: 4}", 3, 0.1f, Flies({8.75f, 0, 0})},
        {gentle + "divideForceByGivenNumbers: true}", 3, 0.1f, Flies({15, 0, 0})},
        {"HitActionModifyGravity: {kinematic: true, gravity: false}, HitActionApplyPhysics: {force: 0.1}", 1, 0.1f,
         Flies({5, 0, 0})},
        {"HitActionModifyGravity: {}", 1, 0.1f, [&] { return body->Velocity().y < 0; }},
        {"HitActionLaunchTargetUpwards: {power: 0.2}", 2, 0.1f, Flies({0, 5, 0})},
        {"HitActionApplyRotation: {rotation: [0, 0, 3], invertRotation: true}", 1, 0.1f, Spins({0, 0, -3})},
        {"HitActionApplySpin: {}", 1, 0.1f, [&] { return target->Owner()->Forward().z < -0.7f; }},
        {"HitActionMoveTarget: {time: 0.5, direction: LEFT}", 1, 0.6f, MovedBy({-1, 0, 0})},
        {"HitActionMoveTarget: {time: 0}", 1, 0.1f, MovedBy({1, 0, 0})},
        {"HitActionShake: {fallAfterDurabilityIsZero: true}", 3, 1.2f, [&] { return body->Velocity().y < 0; }},
        {"HitActionShakeCamera: {type: Heavy}", 1, 0,
         [&] { return std::exchange(shaker.last, {}) == CameraShakeType::Heavy; }},
        {"HitActionScaleDownTarget: {}", 2, 0, Scaled(0.8f)},
        {"HitActionDestroyTarget: {hitsToDestroy: 2, destroyDelay: 0.2}", 2, 0.3f,
         [&] { return !Shows("A") && body->IsKinematic() && Shows("Hat") && On<RigidBody>("Hat"); }},
        {"HitActionDisableAction: {actions: ['.:HitActionScaleDownTarget'], state: true}, "
         "HitActionScaleDownTarget: {isEnabled: false}",
         1, 0, Scaled(0.9f)},
        {"HitActionDisableAnimation: {numberOfHits: 2}", 2, 0, [&] { return !On<Animator>("A")->IsEnabled(); }},
        {"HitActionDisableCollision: {turnOfAllCollisions: true}", 1, 0,
         [&] { return !On<Collider>("A")->IsEnabled(); }},
        {"HitActionSwapActiveSubTarget: {hitsRequiredToSwap: 0}", 3, 0, [&] { return !Shows("A") && Shows("B"); }},
        {"HitActionPlayParticleEffect: {particleEffectParent: Sparks}", 1, 0.1f,
         [&] { return On<ParticleSystem>("Sparks")->ParticleCount() == 5; }},
        {"HitActionStopParticleEffects: {}", 1, 0.5f, [&] { return !On<ParticleSystem>("Smoke")->IsPlaying(); }},
        {"HitActionActivateMysteryBox: {spawners: [Trap], numberOfHits: 2}", 3, 0.1f,
         [&] { return trap->ItemCount() == 1; }},
        {"HitActionStopSkeetSpawner: {skeetSpawners: [Trap]}", 1, 0, [&] { return trap->RemainingTargets() == 0; }},
        {"HitActionSplitProp: {shardType: Crumb, objectsToDisableWhenSplit: [A]}", 2, 0.1f,
         [&] { return Shards() == 10 && !Shows("A"); }},
        {"HitActionSplitProp: {shards: [targets/debris/coin], amount: 4}", 1, 0.1f, [&] { return Shards() == 4; }},
        {validator, 2, 0.1f, [&] { return Shards() == 3; }},
        {"HitActionScaleDownTarget: {}, HitActionSplitDoll: {numberOfHits: 2, parts: [targets/debris/star, "
         "targets/debris/coin]}",
         3, 0.1f, [&] { return Shards() == 4; }},
    });
}

TEST_F(ActionTest, ActivateAndTickActions) {
    // Takes the name by value, so that the returned function keeps its own copy after this call
    // has ended.
    const auto hasShape = [&](std::string name) {
        return [=, this] { return On<Model>("A")->GetShape()->Name() == name; };
    };
    // No row shoots, so the activation in Build and the passing frames are all that drives these
    // actions. The curve's row ends at an offset of (-4, 1, 0), the end given to Track, because
    // Track begins where the target does. The sine rows read the clock inside their condition, so
    // they compare with the wave at the moment of the check. With a single mesh to switch between,
    // the shape has to stay the egg even after three seconds.
    Check({
        {"ActivateActionAddSpin: {rotation: [0, 2, 0]}", 0, 0.1f, Spins({0, 2, 0})},
        {"ActivateActionFling: {force: 4}", 0, 0.1f, Flies({0, 0, 4})},
        {"ActivateActionFlingSkeet: {degree: 90, launchPower: 3}", 0, 0.1f, Flies({0, 3, 0})},
        {"ActivateActionRandomPositionInsideBounds: {}", 0, 0, [&] { return target->Position().y > start.y; }},
        {"ActivateActionSetLocalScale: {}", 0, 0, Scaled(2)},
        {"ActivateActionStartSpawners: {spawners: [Trap]}", 0, 0.1f, [&] { return trap->ItemCount() == 1; }},
        {"Line: {points: [[9, 9, 9]]}, TickActionFollowBezierCurve: {timeStep: 0}", 0, 3, MovedBy({-4, 1, 0})},
        {"TickActionSineMotion: {direction: [0, 0, 9], strength: 2}", 0, 0.3f,
         [&] { return MovedBy({0, 0, 2 * std::sin(Time::Now())})(); }},
        {"TickActionMovingTarget: {positionsToMoveBetween: [[1, 0, 0]], timeBetweenPositions: 0.2}", 0, 1,
         MovedBy({1, 0, 0})},
        {"TickActionSwitchMeshes: {obj: A, meshes: [targets/egg, targets/bell], maxTimeBetweenSwitch: 0.5}", 0, 0.7f,
         hasShape(LoadAsset<Mesh>("targets/bell")->Name())},
        {"TickActionSwitchMeshes: {obj: A, meshes: [targets/egg]}", 0, 3,
         hasShape(LoadAsset<Mesh>("targets/egg")->Name())},
        {"FloatingTargetBehaviour: {curve: [[0, 0], [1, 1]], size: [0, 2, 0], speed: 4}", 0, 0.5f, MovedBy({0, 2, 0})},
        {"SineWaveMotion: {motion: Position, active: true, strenght: 9}", 0, 0.3f,
         [&] { return MovedBy({0, 9 * std::sin(Time::Now()), 0})(); }},
    });
}

TEST_F(ActionTest, CollisionActions) {
    // The floor and the zone are set up once, outside the bench, and serve all the rows.
    AddFloor();
    Spawn("{extends: targets/props/drop_zone, position: [0, 8, 0]}");
    // An offset above the target flings it down and one below flings it up. At a speed of 5 it
    // covers the 3 units to the floor in 0.6 seconds, and at 9 the 5 units to the zone in about
    // 0.56, both within the second that each row runs.
    const std::string down = "ActivateActionFling: {offset: [0, 1, 0], force: 5}, ";
    const std::string up = "ActivateActionFling: {offset: [0, -1, 0], force: 9}, ";
    // Asks for exactly one report, so that being lost twice fails as well as not at all.
    const auto lostOnce = [&] { return reports.size() == 1 && reports[0].HitType == HitType::Invalid; };
    Check({
        {down + "CollisionActionTakeDamage: {}", 0, 1, lostOnce},
        {down + "CollisionActionModifyRigidbody: {modifyDrag: true, drag: 3}", 0, 1, [&] { return body->Drag() == 3; }},
        {up + "CollisionActionTakeDamageFromZone: {}, HitActionDestroyTarget: {hitsToDestroy: 3}", 0, 1,
         [&] { return lostOnce() && !target->InPlay() && !Shows("A"); }},
        // One that was shot down is not lost again.
        {up + "CollisionActionTakeDamageFromZone: {}", 3, 1,
         [&] { return target->Position().y > 9 && reports.size() == 3; }},
    });
}

TEST_F(ActionTest, SoundsAndHints) {
    // Loaded before the cases, which look for their voices through the AudioManager instance.
    Scenes::Load("Audio");
    Spawn("{position: [5, 3, -9], components: {Camera: {}}}");
    Spawn("{extends: ui/dialogue/dialogue}");
    const auto sounds = [](std::string key) {
        return [=] {
            return std::ranges::any_of(AudioManager::Instance()->Voices(),
                                       [&](auto& voice) { return voice->IsPlaying() && voice->Group().name == key; });
        };
    };
    const auto reads = [](std::string text) {
        return [=] {
            return std::ranges::any_of(Scenes::FindAll<Label>(), [&](auto& label) { return label->Text() == text; });
        };
    };
    // These don't go through Check. Instead of a round without the component, each condition must
    // turn false again once the target is gone.
    const std::vector<Case> cases{
        {"ActivateActionPlaySound: {}", 0, 5, sounds("Misc IrritatingLaughLoop")},
        {"HitActionMiscSound: {objectType: GongGong}", 1, 0.1f, sounds("Misc GongGong")},
        {"CollisionActionBounceAwayFromTarget: {}", 1, 0.1f, sounds("Misc RubberDuckVocalDeath")},
        {"ActivateActionShowHint: {}", 0, 2.2f, reads("Aim Here")},
        {"HitActionPointsFromHit: {hitZoneRadius: [1]}", 1, 0.1f, reads("<b>100</b>")},
    };
    for (const Case& row : cases) {
        Build(row.components);
        Shoot(target, row.hits);
        RunSeconds(row.seconds);
        EXPECT_TRUE(row.holds()) << row.components;
        End();
        // Gives sounds and labels time to end, so that the next case starts in silence and can't
        // pass on what this one left.
        RunSeconds(6);
        EXPECT_FALSE(row.holds()) << row.components;
    }
}

TEST_F(ActionTest, RingsScoreByDistance) {
    // The bench target is worth 100 points. A distance of 0.05 lies in the innermost ring and
    // gives them all, 0.5 lies between 0.3 and 0.6 and gives 60, and 2 is outside every ring but
    // still gives 20.
    for (const auto& [distance, points] : {std::pair(0.05f, 100), {0.5f, 60}, {2.0f, 20}}) {
        Build("HitActionPointsFromHit: {hitZoneRadius: [0.1, 0.3, 0.6]}");
        // Damages the target directly, since the result depends on the exact point of the hit.
        target->TakeDamage(ShotAt(start + Axis::Up * distance));
        EXPECT_EQ(reports.at(0).Points, points);
        End();
    }
}

TEST_F(ActionTest, AResetUndoesTheDamageAndShardsNeverOutstayTheirWelcome) {
    Build("HitActionDestroyTarget: {hitsToDestroy: 1}, HitActionSplitProp: {shardType: Flat}");
    Shoot(target);
    // No frame runs between the shot and the reset, so the shards must go with the reset and not
    // by their age.
    target->Reset();
    EXPECT_TRUE(Shows("A"));
    EXPECT_EQ(Shards(), 0u);

    // One hit is enough again, which shows that the reset also cleared the count of hits.
    Shoot(target);
    RunSeconds(1.7f);
    EXPECT_EQ(Shards(), 10u);
    // Brings the time since the shot to 4.2 seconds; the shards have to vanish somewhere between
    // 1.7 and that.
    RunSeconds(2.5f);
    EXPECT_EQ(Shards(), 0u);
}

TEST_F(ActionTest, AnAnimatedTransformFollowsItsCurvePastTheEnd) {
    Build("AnimateTransform: {animateScale: true, scaleCurve: [[0, 0], [1, 1.5]], scaleDuration: 0.3}");
    const Ref<AnimateTransform> animation = target->GetComponent<AnimateTransform>();
    animation->Animate();
    EXPECT_TRUE(animation->InAnimation());
    // Runs 0.2 seconds longer than the animation, to see that the final scale stays.
    RunSeconds(0.5f);
    EXPECT_FALSE(animation->InAnimation());
    // The curve ends at 1.5 and the scale goes from 1 to 2.5. A curve value cut off at 1 would
    // stop at 2.
    EXPECT_TRUE(Scaled(2.5f)());
}

using CharacterContactTest = CharacterFixture;

TEST_F(CharacterContactTest, ADuckSpringsBackAndAnAngryOneBowlsThePlayerOver) {
    Enter();
    const auto duck = Spawn("{extends: targets/duck, position: [1.2, 1.3, 0]}")->GetComponent<RigidBody>();
    duck->SetVelocity({-6, 0, 0});
    // The duck flies towards the player at -6, so a speed above 2 means that it has been thrown
    // back.
    EXPECT_TRUE(RunUntil([&] { return duck->Velocity().x > 2; }, 0.5f));
    // Removed, with time to settle, so that the fall checked below can't be the duck's doing.
    Destroy(duck->Owner());
    RunSeconds(2);

    const auto ambush =
        Spawn("{extends: targets/spawners/ambush, position: [8, 1, 0]}")->GetComponent<ITargetSpawner>();
    ambush->Activate();
    // Makes sure that the player still stands, as the wait below would otherwise end at once.
    EXPECT_FALSE(character->IsFalling());
    EXPECT_TRUE(RunUntil([&] { return character->IsFalling(); }, 4));
    // The target that ran into the player counts as one lost by the spawner.
    EXPECT_EQ(ambush->InvalidHits(), 1);
}

}  // namespace
}  // namespace Brennik::Tolvik
