/*
 * Runs the fixed step: it feeds colliders and bodies to the solver, advances it, and works out
 * from the resulting paths what touched or overlapped. The phase hooks drive it, and Meetings
 * holds the findings until Announce. Free bodies are drawn between their last two poses, but put
 * at the end of the step while paths are measured. The candidates point into the colliders'
 * geometry and are rebuilt in each step, so they serve just the searches that follow RecordPaths.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

constexpr float longestCarry = 1.5f;  // what a transform moves farther in one step was teleported
constexpr float stopDepth = 0.1f;     // of its radius: a stopped body is left just deep enough for the solver to notice

const PhaseHook step{Phase::Physics, [] { PhysicsWorld::Instance().Step(); }};
const PhaseHook announce{Phase::Contacts, [] { PhysicsWorld::Instance().Announce(); }};
const PhaseHook show{Phase::Interpolation, [] { PhysicsWorld::Instance().BeginFrame(); }};
// Assigns over the one instance, so references to it stay good while its lists, the layer matrix
// and the meetings start afresh.
const PhaseHook reset{Phase::Reset, [] { PhysicsWorld::Instance() = {}; }};

// The index must be below 32, the width of the mask.
uint32_t BitOf(Layer layer) { return 1u << layer.index; }

// A pair listed under one layer holds for both. If layer 2 lists layer 5, entry 2 gains bit 5 and
// entry 5 gains bit 2. MayMeet looks from one side alone and relies on this.
std::array<LayerMask, 32> ReadMatrix() {
    std::array<LayerMask, 32> matrix{};
    const Node& collisions = Content::Read("layers")["collisions"];
    for (int i = 0; i < collisions.Size(); ++i) {
        const Layer layer = Layer::Named(collisions.Keys()[i]);
        const LayerMask others = LayerMask::FromNode(collisions.At(i));
        matrix[layer.index].bits |= others.bits;
        for (Layer other; other.index < int(matrix.size()); ++other.index) {
            if (others.Contains(other)) matrix[other.index].bits |= BitOf(layer);
        }
    }
    return matrix;
}

/// The way that the centre of one collider went in the last step, as another saw it.
struct RelativePath {
    // Both ends are put in the obstacle's frame, so that a moving obstacle can be swept as if it
    // stood still. A turn of the obstacle is flattened to a straight line. The obstacle's geometry
    // must outlive the path, which refers to its solid.
    RelativePath(const ColliderGeometry& mover, const ColliderGeometry& obstacle)
        : solid(obstacle.solid),
          from(obstacle.previous.ToLocal(mover.previous.position)),
          to(obstacle.current.ToLocal(mover.current.position)) {}

    /// The share of the way at which a ball around the centre met the obstacle.
    std::optional<float> Meets(float radius) const {
        // Without relative movement there is no direction to sweep in, and the division would
        // fail.
        const float length = glm::distance(from, to);
        if (length == 0) return std::nullopt;
        const auto hit = solid.Sweep(from, (to - from) / length, length, radius);
        return hit ? std::optional(hit->distance / length) : std::nullopt;
    }
    // Needed beside Meets, since a sweep that starts out touching reports nothing.
    bool StartsInside(float radius) const { return solid.SeparationOf(from).distance < radius; }

    const Solid& solid;
    Vec3 from;
    Vec3 to;
};

float Travel(const ColliderGeometry& geometry) {
    return glm::distance(geometry.previous.position, geometry.current.position);
}

// With a sphere on either side one distance to its centre is enough; other pairs go to the
// solver's penetration test.
bool Overlap(const ColliderGeometry& a, const ColliderGeometry& b) {
    const auto ballIn = [](const ColliderGeometry& ball, const ColliderGeometry& other) {
        return other.solid.SeparationOf(other.current.ToLocal(ball.current.position)).distance < ball.solid.extents.x;
    };
    if (a.solid.shape == ColliderShape::Sphere) return ballIn(a, b);
    if (b.solid.shape == ColliderShape::Sphere) return ballIn(b, a);
    return Dynamics::Penetration(a.solid, a.current, b.solid, b.current).has_value();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld& world = *new PhysicsWorld;  // never freed, since scenes may end after the statics
    return world;
}

void PhysicsWorld::Remove(const Collider& collider) {
    std::erase_if(colliders, [&](const Entry& entry) { return entry.collider == &collider; });
}

LayerMask PhysicsWorld::LayersHitBy(Layer layer) {
    if (!matrix) matrix = ReadMatrix();
    return (*matrix)[layer.index];
}

void PhysicsWorld::BeginFrame() {
    frameTimeSinceStep += Time::Delta();
    ShowBodies(Time::FixedFraction());
}

// The order matters. Bodies are shown at their end poses before RecordPaths measures the
// colliders, and tunnelling is undone before overlaps are sought, so a zone behind a wall is not
// entered. The first step after a frame takes all frame time gathered since the last one: 0.03 s
// at a step of 0.02 s makes 1.5 carry steps. A second step in that frame finds none left and uses
// 1.
void PhysicsWorld::Step() {
    // Transforms move by frames, of which a step sees now one and now two. Taken as speeds, such uneven moves would
    // toss a lift's load about.
    const float carrySteps = frameTimeSinceStep > 0 ? std::exchange(frameTimeSinceStep, 0) / Time::FixedDelta() : 1;
    // FeedSolver fills these again, and BeginStep builds the solver's bodies from them.
    for (RigidBody* body : bodies) body->parts.clear();
    for (const Entry& entry : colliders) FeedSolver(*entry.collider, carrySteps);
    for (RigidBody* body : bodies) body->BeginStep(Time::FixedDelta(), carrySteps);

    Dynamics::Step(Time::FixedDelta(), touches);

    for (RigidBody* body : bodies) body->EndStep();
    ShowBodies(1);
    RecordPaths();
    StopTunnelling();
    FindContacts();
    FindOverlaps();
}

// A trigger stays out of the solver. A collider under a rigid body becomes one of its parts, and
// any other gets a massless body of its own.
void PhysicsWorld::FeedSolver(Collider& collider, float carrySteps) {
    const ColliderGeometry& geometry = collider.GetGeometry();
    const Layer layer = collider.object->GetLayer();
    const bool hasJumped = glm::distance(collider.settled.position, geometry.current.position) > longestCarry;
    // Moving the settled pose along keeps the jump out of the path that RecordPaths takes from it.
    if (hasJumped) collider.settled = geometry.current;

    RigidBody* body = collider.body.Get();
    if (body || geometry.isTrigger) collider.ownBody.reset();
    if (geometry.isTrigger) return;

    const auto part = [&](const Pose& pose) {
        return Dynamics::Part{geometry.solid,          pose,     geometry.friction, geometry.bounce, BitOf(layer),
                              LayersHitBy(layer).bits, &collider};
    };
    if (body) {
        body->parts.push_back(part(collider.inBody));
        // Adds to the flag, as the body itself or another of its colliders may have set it
        // already.
        body->isTeleported |= hasJumped;
        return;
    }

    const bool isFresh = !collider.ownBody;
    if (isFresh) collider.ownBody = std::make_unique<Dynamics::Body>();
    // After this, the Carry below gets the same pose, so a jump does not bat what lies on the way.
    if (isFresh || hasJumped) collider.ownBody->Teleport(geometry.current);
    // The layer is compared too, because its bits are baked into the part.
    if (isFresh || collider.isRemeasured || layer != collider.solverLayer) {
        collider.ownBody->Build(std::array{part({})}, 0);
        collider.isRemeasured = false;
        collider.solverLayer = layer;
    }
    collider.ownBody->Carry(geometry.current, carrySteps);
}

void PhysicsWorld::ShowBodies(float fraction) {
    const auto target = [&](const RigidBody& body) { return Pose::Between(body.previous, body.pose, fraction); };
    // Takes in what others wrote to the transforms, for all bodies before any is shown. Showing
    // one drags those below it, which would then look like a write.
    for (RigidBody* body : bodies) body->GetPose();
    for (RigidBody* body : bodies) {
        // A body at rest that is already drawn at its pose is skipped.
        if (!body->kinematic && (body->previous != body->pose || body->shown != body->pose)) body->Show(target(*body));
    }
    // A free body below another was just dragged along, which is no teleport.
    for (RigidBody* body : bodies) {
        const Pose dragged{body->object->Position(), body->object->Rotation()};
        if (!body->kinematic && dragged != body->shown) body->Show(target(*body));
    }
}

void PhysicsWorld::RecordPaths() {
    candidates.clear();
    for (const Entry& entry : colliders) {
        Collider& collider = *entry.collider;
        const RigidBody* body = collider.body.Get();
        // A free body's colliders start from where the solver had it, whatever was drawn in
        // between. Others start from where the last step left them.
        const Pose start = body && !body->kinematic ? body->previous * collider.inBody : collider.settled;
        collider.isNew = false;
        if (start != collider.geometry.previous) {
            collider.geometry.previous = start;
            // A version that differs from the transform's makes GetGeometry measure again, now
            // with the new start.
            collider.measuredVersion = entry.object->TransformVersion() - 1;
        }
        const ColliderGeometry& geometry = collider.GetGeometry();
        collider.settled = geometry.current;

        const Layer layer = entry.object->GetLayer();
        candidates.push_back({geometry.sweptBounds, BitOf(layer), LayersHitBy(layer).bits, body, &geometry});
    }
}

// Sweeps the largest ball inside a fast collider along its path, and sets the body back to the
// first obstacle. It is for free, continuous bodies; a move shorter than that ball's radius is
// left to the solver.
void PhysicsWorld::StopTunnelling() {
    for (const Candidate& mover : candidates) {
        if (!mover.body || mover.body->kinematic || !mover.body->continuous || mover.geometry->isTrigger) continue;
        // Asked for anew, since another collider of the same body may just have set it back.
        const ColliderGeometry& geometry = mover.geometry->collider->GetGeometry();
        const float radius = geometry.solid.InnerRadius();
        if (Travel(geometry) < radius) continue;

        float earliest = 1;
        Vec3 setback;
        for (const Candidate& obstacle : candidates) {
            if (!mover.MayMeet(obstacle) || obstacle.geometry->isTrigger) continue;
            const RelativePath path(geometry, *obstacle.geometry);
            // The ball is a tenth smaller, so one of radius 0.5 comes to rest 0.05 deep.
            const std::optional<float> time = path.Meets(radius * (1 - stopDepth));
            if (!time || *time >= earliest) continue;
            earliest = *time;
            // The part of the way after the hit, turned from the obstacle's frame to the world. On
            // a path of 4 with a hit at 0.25, the body goes back by 3. Using the obstacle's
            // current rotation leaves it where it touched, as seen from the obstacle.
            setback = obstacle.geometry->current.rotation * (path.from - path.to) * (1 - earliest);
        }
        RigidBody& body = *geometry.collider->body;
        if (earliest < 1) body.MoveTo(body.Position() + setback);
    }
}

void PhysicsWorld::FindContacts() {
    const auto velocityOf = [](const Collider& collider) {
        // By now the solver has changed the velocities, so the ones from before the step are used.
        // Kinematic bodies and bare colliders count as still.
        return collider.body && !collider.body->kinematic ? collider.body->velocityBeforeStep : Vec3();
    };
    for (const Dynamics::Touch& touch : touches) {
        // The other's velocity as seen from the own collider: one that falls at 3 onto a floor
        // sees it approach at +3 in y.
        const Vec3 approach = velocityOf(*touch.second) - velocityOf(*touch.first);
        meetings.AddContact({touch.second, touch.first, touch.point, touch.normal, approach, touch.impulse});
    }
}

void PhysicsWorld::FindOverlaps() {
    for (const Candidate& trigger : candidates) {
        if (!trigger.geometry->isTrigger) continue;
        for (const Candidate& other : candidates) {
            // Two triggers would find each other twice, so the pair counts from the earlier one.
            // MayMeet also rules out two colliders without a body, as both have null there.
            if (!trigger.MayMeet(other) || (other.geometry->isTrigger && &other < &trigger)) continue;

            Collider& first = *trigger.geometry->collider;
            Collider& second = *other.geometry->collider;
            // The one that travelled farther is swept against the other.
            const bool triggerLeads = Travel(first.GetGeometry()) >= Travel(second.GetGeometry());
            const Candidate& mover = triggerLeads ? trigger : other;
            std::optional<float> time;
            if (mover.body && mover.body->continuous) {
                const RelativePath path(*mover.geometry, *(triggerLeads ? other : trigger).geometry);
                const float radius = mover.geometry->solid.InnerRadius();
                // A newcomer that starts inside met at 0. For a pair that already overlapped, the
                // sweep gives nothing, so the end poses below decide whether it still does.
                time = path.StartsInside(radius) && !meetings.WereOverlapping(first, second) ? 0 : path.Meets(radius);
            }
            // What shows just in the end poses counts as met at the end of the step, after all
            // that were timed earlier.
            if (time || Overlap(first.geometry, second.geometry)) meetings.AddOverlap(first, second, time.value_or(1));
        }
    }
}

}  // namespace Brennik::Engine
