/*
 * Wraps Bullet behind Body, Step and Penetration. A Body turns its parts into one compound shape
 * around their center of mass and shares a single solver with the other bodies. Callers place it
 * with Teleport or Carry, or drive it with SetMotion; then Step advances the world once and lists
 * the touches, and GetMotion and GetPose read the result. Shapes point back to their parts, which
 * is how a contact finds its collider. Penetration needs neither bodies nor solver.
 */
#include "engine/physics/dynamics.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletDynamicsCommon.h>

namespace Brennik::Engine::Dynamics {
namespace {

constexpr int freeGroup = 1;
constexpr int fixedGroup = 2;
constexpr float edgeRounding = 0.01f;
constexpr float slowestBounce = 1.0f;  // gentler impacts don't bounce, so that things come to rest
constexpr float restingSpeed = 0.1f;
constexpr float restingSpin = 0.2f;

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform ToBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

// Bullet lists a quaternion as x, y, z, w, while Quat's constructor takes w first.
Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

/// Hands `use` the Bullet shape of a solid, as a value.
auto WithShape(const Solid& solid, auto use) {
    // Bullet counts the margin as part of a box or cylinder, so the outer size stays. It is capped
    // for thin solids: an inner radius of 0.004 gives a margin of 0.002 instead of 0.01.
    const auto sharpened = [&](auto shape) {
        shape.setMargin(std::min(edgeRounding, solid.InnerRadius() * 0.5f));
        return shape;
    };
    const Vec3 extents = solid.extents;
    switch (solid.shape) {
        case ColliderShape::Box: return use(sharpened(btBoxShape(ToBullet(extents))));
        case ColliderShape::Cylinder: return use(sharpened(btCylinderShape(ToBullet(extents))));
        // Bullet wants the distance between the centers of the two caps. Extents of (0.5, 1.5,
        // 0.5) give 2 * (1.5 - 0.5) = 2, and a capsule no taller than it is wide gives 0, a ball.
        case ColliderShape::Capsule: return use(btCapsuleShape(extents.x, 2.0f * (extents.y - extents.x)));
        case ColliderShape::Sphere: break;
    }
    return use(btSphereShape(extents.x));
}

// The pointer, set in MakeShapes, leads into the body's own `parts`, so it holds only until that
// vector is assigned again.
const Part& PartOf(const btCollisionShape* shape) { return *static_cast<const Part*>(shape->getUserPointer()); }

const Part& PartOf(const btCollisionObject* body, int index) {
    return PartOf(static_cast<const btCompoundShape*>(body->getCollisionShape())->getChildShape(index));
}

// Bullet asks this for each pair of child shapes and skips the pair on false. Only the first one's
// mask is read, so the order doesn't matter just as long as the masks are mutual.
bool LayersMeet(const btCollisionShape* first, const btCollisionShape* second) {
    return (PartOf(first).hitsLayers & PartOf(second).layerBit) != 0;
}

// Bullet calls this for a new contact if a body carries the custom material flag that Join sets.
// Frictions of 0.6 and 0.2 give 0.4; bounces of 0 and 0.5 give 0.5.
bool CombineSurfaces(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                     const btCollisionObjectWrapper* second, int, int) {
    const Part& a = PartOf(first->getCollisionShape());
    const Part& b = PartOf(second->getCollisionShape());
    point.m_combinedFriction = (a.friction + b.friction) * 0.5f;
    point.m_combinedRestitution = std::max(a.bounce, b.bounce);
    // The indices tell Step which part of each compound was hit.
    point.m_index0 = first->getCollisionShape()->getUserIndex();
    point.m_index1 = second->getCollisionShape()->getUserIndex();
    return true;
}

/// Bullet's machinery. It lasts only while there are bodies, so that no history leaks from one level into the next.
struct Solver {
    Solver() {
        gCompoundCompoundChildShapePairCallback = LayersMeet;
        gContactAddedCallback = CombineSurfaces;
        // Gravity comes per body, as the acceleration in SetMotion.
        world.setGravity({0, 0, 0});
        // Bullet then refreshes the boxes of active bodies only, which is why Teleport updates its
        // own.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_restitutionVelocityThreshold = slowestBounce;
        // Sorting the pairs makes the order of solving repeatable.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    }

    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        // These are starting sizes, not limits: Bullet allocates separately once a pool is full.
        info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    // Last, so that it is destroyed before the parts it refers to.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &constraints, &configuration};
};

// Weak, so that only the bodies keep the solver alive; the next body after the last has gone gets
// a fresh one.
std::weak_ptr<Solver> currentSolver;

std::shared_ptr<Solver> ShareSolver() {
    std::shared_ptr<Solver> solver = currentSolver.lock();
    if (!solver) currentSolver = solver = std::make_shared<Solver>();
    return solver;
}

/// Wakes the free bodies inside a box.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Without being forced, activate() ignores static and kinematic objects, so fixed bodies
        // stay as they are.
        static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
        return true;
    }
};

// Weighs each part by its volume, as if all were equally dense. Volumes of 1 at x = 0 and 3 at x =
// 4 put the center at 12 / 4 = 3. Without parts it is the origin.
Vec3 CenterOfVolume(std::span<const Part> parts) {
    Vec3 moment(0.0f);
    float volume = 0.0f;
    for (const Part& part : parts) {
        moment += part.pose.position * part.solid.Volume();
        volume += part.solid.Volume();
    }
    return volume > 0.0f ? moment / volume : moment;
}

}  // namespace

struct Body::State {
    /// Whatever slept on this body must notice that it has gone.
    void WakeNeighbours() const {
        // There is no proxy outside the world, so a body that hasn't joined wakes nobody. The test
        // compares boxes, so it also wakes bodies that are near without touching, and this one
        // itself if it is free.
        const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
        if (!proxy || parts.empty()) return;
        Waker waker;
        solver->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
    }

    void Leave() {
        if (!body.isInWorld()) return;
        // The removal discards the proxy whose box is searched here, so the waking has to come
        // first.
        WakeNeighbours();
        solver->world.removeRigidBody(&body);
    }

    // The body must be out of the world, as its old shapes are destroyed here. The shapes keep the
    // addresses of elements of `parts`, so that vector may not grow or shrink afterwards.
    void MakeShapes() {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        shapes.clear();
        for (Part& part : parts) {
            auto shape = WithShape(part.solid, [](auto value) -> std::unique_ptr<btCollisionShape> {
                return std::unique_ptr<btCollisionShape>(new auto(value));
            });
            shape->setUserPointer(&part);
            // The index equals the child's place in the compound, which PartOf relies on to find
            // it again.
            shape->setUserIndex(static_cast<int>(shapes.size()));
            compound->addChildShape(ToBullet({part.pose.position - center, part.pose.rotation}), shape.get());
            shapes.push_back(std::move(shape));
        }
        body.setCollisionShape(compound.get());
    }

    void Join() {
        // Stands in when there are no parts to derive an inertia from, so that such a body can
        // still turn.
        btVector3 inertia(mass, mass, mass);
        if (!parts.empty()) compound->calculateLocalInertia(mass, inertia);
        const bool isFree = mass > 0.0f;
        body.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                               (isFree ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        body.setSleepingThresholds(restingSpeed, restingSpin);
        body.activate(true);
        // Free bodies meet both groups, fixed ones only free ones, and a body without parts meets
        // nothing.
        const int meets = parts.empty() ? 0 : isFree ? freeGroup | fixedGroup : freeGroup;
        solver->world.addRigidBody(&body, isFree ? freeGroup : fixedGroup, meets);
    }

    btTransform Centered(const Pose& of) const { return ToBullet(of * Pose{center}); }

    // First, so that it is released last, after the body and its shapes.
    std::shared_ptr<Solver> solver = ShareSolver();
    std::vector<Part> parts;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    btRigidBody body{0.0f, nullptr, nullptr};
    float mass = 0.0f;
    Vec3 center{0.0f};  // of mass, which is where Bullet keeps a body's origin
    Pose carriedTo;
};

Body::Body() : state(std::make_unique<State>()) {}

Body::~Body() { state->Leave(); }

void Body::Build(std::span<const Part> parts, float mass) {
    // Rebuilding takes the body out of the world and loses its contacts, so equal input changes
    // nothing. The compound is checked too, because a first build without parts must still go
    // through.
    if (state->compound && mass == state->mass && std::ranges::equal(parts, state->parts)) return;

    // The pose has to be read with the old center, before the new one replaces it; Teleport then
    // applies it with the new center. It runs before Join so that the body enters the world in the
    // right place.
    const Pose pose = GetPose();
    state->Leave();
    state->parts.assign(parts.begin(), parts.end());
    state->mass = mass;
    state->center = CenterOfVolume(parts);
    state->MakeShapes();
    Teleport(pose);
    state->Join();
}

void Body::Teleport(const Pose& pose) {
    btRigidBody& body = state->body;
    // Wakes what lay around the old place, before the box moves away.
    state->WakeNeighbours();
    state->carriedTo = pose;
    body.setWorldTransform(state->Centered(pose));
    // Bullet derives a kinematic body's velocity from the gap between these two transforms. Making
    // them equal means that a teleport pushes nothing.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.updateInertiaTensor();
    if (body.isInWorld()) state->solver->world.updateSingleAabb(&body);
}

void Body::Carry(const Pose& pose, float steps) {
    btRigidBody& body = state->body;
    if (pose == state->carriedTo) {
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        // Forced, because the ordinary setter can't leave DISABLE_DEACTIVATION, which an earlier
        // move has set.
        body.forceActivationState(ISLAND_SLEEPING);
        return;
    }
    state->WakeNeighbours();
    // The body jumps to `pose` at once, but its velocity should be that of a move spread over
    // `steps`. Setting the earlier transform back by 1 / steps does that: a move of 1 with 4 steps
    // leaves a gap of 0.25, so contacts feel a quarter of the jump. `steps` must not be 0.
    body.setInterpolationWorldTransform(state->Centered(Pose::Between(pose, state->carriedTo, 1 / steps)));
    state->carriedTo = pose;
    body.setWorldTransform(state->Centered(pose));
    body.forceActivationState(DISABLE_DEACTIVATION);
}

void Body::SetMotion(const Motion& motion) {
    btRigidBody& body = state->body;
    // Setting a velocity doesn't wake a Bullet body. Nor does `isAsleep` put one to sleep here;
    // that takes Sleep.
    if (!motion.isAsleep && !body.isActive()) body.activate();

    body.setLinearVelocity(ToBullet(motion.velocity));
    body.setAngularVelocity(ToBullet(motion.spin));
    body.setGravity(ToBullet(motion.acceleration));
    // Adds to the spin just set, so it comes after it and before the limit. With a spin of 10 and
    // a limit of 7 the result is scaled by 0.7 and keeps its axis.
    body.applyTorqueImpulse(ToBullet(motion.angularImpulse));
    const float spin = body.getAngularVelocity().length();
    if (spin > motion.maxSpin) body.setAngularVelocity(body.getAngularVelocity() * (motion.maxSpin / spin));
}

void Body::Sleep() { state->body.forceActivationState(ISLAND_SLEEPING); }

// Fills in only what the solver changes; the other fields keep their defaults.
Motion Body::GetMotion() const {
    const btRigidBody& body = state->body;
    return {.velocity = FromBullet(body.getLinearVelocity()),
            .spin = FromBullet(body.getAngularVelocity()),
            .isAsleep = !body.isActive()};
}

// Undoes Centered: with the center at (0, 1, 0) and no rotation, a Bullet origin at y = 5 means a
// pose at y = 4.
Pose Body::GetPose() const { return FromBullet(state->body.getWorldTransform()) * Pose{-state->center}; }

Vec3 Body::CenterOfMass() const { return state->center; }

void Step(float seconds, std::vector<Touch>& touches) {
    touches.clear();
    const std::shared_ptr<Solver> solver = currentSolver.lock();
    if (!solver) return;

    // With 0 substeps Bullet takes one step of exactly `seconds`, rather than dividing time into
    // fixed slices.
    solver->world.stepSimulation(seconds, 0);
    for (int i = 0; i < solver->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *solver->dispatcher.getManifoldByIndexInternal(i);
        // A pair whose boxes overlap has a manifold even if the shapes don't meet.
        if (manifold.getNumContacts() == 0) continue;

        const btManifoldPoint& point = manifold.getContactPoint(0);
        // One touch stands for the whole manifold: its first point gives colliders, place and
        // normal, while the impulses of all points are added up, so 2, 3 and 1 make 6.
        Touch touch{PartOf(manifold.getBody0(), point.m_index0).collider,
                    PartOf(manifold.getBody1(), point.m_index1).collider, FromBullet(point.getPositionWorldOnB()),
                    FromBullet(point.m_normalWorldOnB)};
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            touch.impulse += manifold.getContactPoint(p).m_appliedImpulse;
        touches.push_back(touch);
    }
}

std::optional<Separation> Penetration(const Solid& first, const Pose& firstPose, const Solid& second,
                                      const Pose& secondPose) {
    btPointCollector nearest;
    // The nesting gives the detector both shapes at once, each living on the stack for just this
    // call.
    WithShape(first, [&](const auto& a) {
        WithShape(second, [&](const auto& b) {
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver depth;
            btGjkPairDetector::ClosestPointInput input;
            input.m_transformA = ToBullet(firstPose);
            input.m_transformB = ToBullet(secondPose);
            btGjkPairDetector(&a, &b, &simplex, &depth).getClosestPoints(input, nearest, nullptr);
        });
    });
    // Shapes that barely touch, at distance 0, count as apart. A distance of -0.2 with normal (0,
    // 1, 0) means that moving the first up by 0.2 frees it.
    if (!nearest.m_hasResult || nearest.m_distance >= 0.0f) return std::nullopt;
    return Separation{nearest.m_distance, FromBullet(nearest.m_normalOnBInWorld)};
}

}  // namespace Brennik::Engine::Dynamics
