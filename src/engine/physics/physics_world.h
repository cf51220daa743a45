#pragma once

#include <array>

#include "engine/physics/dynamics.h"
#include "engine/physics/meetings.h"

namespace Brennik::Engine {

/// Keeps the solver in step with the colliders and rigid bodies of all scenes. For the physics module's own use.
class PhysicsWorld {
public:
    struct Entry {
        Collider* collider;
        const Object* object;
    };

    static PhysicsWorld& Instance();

    void Add(Collider& collider) { colliders.push_back({&collider, collider.Owner().Get()}); }
    void Remove(const Collider& collider);
    void Add(RigidBody& body) { bodies.push_back(&body); }
    void Remove(const RigidBody& body) { std::erase(bodies, &body); }

    const std::vector<Entry>& Colliders() const { return colliders; }
    LayerMask LayersHitBy(Layer layer);

    void Step();
    /// Tells the listeners what the last step found.
    void Announce() { meetings.Announce(); }
    void BeginFrame();

private:
    /// A collider in the compact form that the pair searches scan.
    struct Candidate {
        Bounds bounds;
        uint32_t layerBit;
        uint32_t hitsLayers;
        const RigidBody* body;
        const ColliderGeometry* geometry;

        bool MayMeet(const Candidate& other) const {
            return (hitsLayers & other.layerBit) != 0 && body != other.body && bounds.Intersects(other.bounds);
        }
    };

    /// Shows each free body that share of the way through its last step.
    void ShowBodies(float fraction);
    void FeedSolver(Collider& collider, float carrySteps);
    void RecordPaths();
    void StopTunnelling();
    void FindContacts();
    void FindOverlaps();

    // In the order in which they came, which makes every run alike.
    std::vector<Entry> colliders;
    std::vector<RigidBody*> bodies;
    std::optional<std::array<LayerMask, 32>> matrix;
    float frameTimeSinceStep = 0;

    std::vector<Candidate> candidates;
    std::vector<Dynamics::Touch> touches;
    Meetings meetings;
};

}  // namespace Brennik::Engine
