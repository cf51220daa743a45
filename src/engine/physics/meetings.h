#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace Brennik::Engine {

/// Remembers which colliders touch or overlap, and tells their listeners what has changed since the step before.
class Meetings {
public:
    void AddContact(const Collision& collision) { contacts.push_back(collision); }
    /// `time` is the share of the step at which they met.
    void AddOverlap(Collider& first, Collider& second, float time);
    bool WereOverlapping(const Collider& first, const Collider& second) const;
    /// Ends the step. Listeners may create, destroy and switch anything.
    void Announce();

private:
    struct Overlap {
        Ref<Collider> first;
        Ref<Collider> second;
        float time = 0;
        int moves = 0;  // of both bodies, when it was found
    };

    void AnnounceContacts();
    void AnnounceOverlaps();

    std::vector<Collision> contacts, earlierContacts;
    std::vector<Overlap> overlaps, earlierOverlaps;
};

}  // namespace Brennik::Engine
