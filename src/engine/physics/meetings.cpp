/*
 * Compares the pairs found in this step with those of the step before, and calls the begin, stay
 * and end hooks on both sides. Overlaps are announced before contacts, and in both the ends come
 * before the begins. Overlaps are kept sorted by the time of meeting, so a listener that moves a
 * body at an early one can cancel those later on its way. Afterwards the new list becomes the
 * earlier one, and the emptied vector is used again.
 */
#include "engine/physics/meetings.h"

#include "engine/physics/rigid_body.h"

namespace Brennik::Engine {
namespace {

bool IsLive(const Ref<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); }

// The order within a pair carries no meaning, since it can differ from one step to the next.
bool IsPair(const Collider* a, const Collider* b, const Collider* first, const Collider* second) {
    return (a == first && b == second) || (a == second && b == first);
}

bool Lists(const std::vector<Collision>& list, const Collision& wanted) {
    return std::ranges::any_of(list, [&](const Collision& listed) {
        return IsPair(listed.collider.Get(), listed.ownCollider.Get(), wanted.collider.Get(), wanted.ownCollider.Get());
    });
}

bool Lists(const auto& overlaps, const Collider* first, const Collider* second) {
    return std::ranges::any_of(
        overlaps, [&](const auto& listed) { return IsPair(listed.first.Get(), listed.second.Get(), first, second); });
}

// A collider without a body counts as 0 moves.
int MovesOf(const Collider& first, const Collider& second) {
    const auto movesOf = [](Ref<RigidBody> body) { return body ? body->MoveCount() : 0; };
    return movesOf(first.Body()) + movesOf(second.Body());
}

// Listeners may sit on the collider's object or on the one it counts as hit. When both are the
// same, they are told once.
template <class Hook, class Argument>
void Tell(const Collider& collider, Hook hook, const Argument& argument) {
    const auto tellAllOn = [&](Ref<Object> object) {
        for (const Ref<IPhysicsListener>& listener : object->GetComponents<IPhysicsListener>()) {
            Log::Guarded("a physics listener", [&] { (*listener.*hook)(argument); });
        }
    };
    const Ref<Object> bodyObject = collider.HitObject();
    tellAllOn(collider.Owner());
    if (bodyObject != collider.Owner()) tellAllOn(bodyObject);
}

// Own side first; the other side gets the mirrored collision, with normal and relative velocity
// reversed and the same impulse. If either collider is gone or disabled, neither side hears.
void TellBoth(const Collision& seen, void (IPhysicsListener::*hook)(const Collision&)) {
    if (!IsLive(seen.collider) || !IsLive(seen.ownCollider)) return;
    Tell(*seen.ownCollider, hook, seen);
    Tell(*seen.collider, hook,
         Collision{seen.ownCollider, seen.collider, seen.point, -seen.normal, -seen.relativeVelocity, seen.impulse});
}

void TellBoth(Ref<Collider> first, Ref<Collider> second, void (IPhysicsListener::*hook)(Ref<Collider>)) {
    if (!IsLive(first) || !IsLive(second)) return;
    // A fixed zone hears first, so that it has seen its visitor by the time that one acts on it.
    if (!second->Body()) std::swap(first, second);
    Tell(*first, hook, second);
    Tell(*second, hook, first);
}

}  // namespace

// Equal times keep the order in which they were found. The move count is noted now, so
// AnnounceOverlaps can tell whether a listener has moved a body since.
void Meetings::AddOverlap(Collider& first, Collider& second, float time) {
    overlaps.insert(std::ranges::upper_bound(overlaps, time, {}, &Overlap::time),
                    {&first, &second, time, MovesOf(first, second)});
}

bool Meetings::WereOverlapping(const Collider& first, const Collider& second) const {
    return Lists(earlierOverlaps, &first, &second);
}

void Meetings::Announce() {
    AnnounceOverlaps();
    AnnounceContacts();
}

void Meetings::AnnounceContacts() {
    for (const Collision& contact : earlierContacts) {
        if (!Lists(contacts, contact)) TellBoth(contact, &IPhysicsListener::OnContactEnd);
    }
    for (const Collision& contact : contacts) {
        if (!Lists(earlierContacts, contact)) TellBoth(contact, &IPhysicsListener::OnContactBegin);
    }
    earlierContacts.swap(contacts);
    contacts.clear();
}

void Meetings::AnnounceOverlaps() {
    for (const Overlap& overlap : earlierOverlaps) {
        if (!Lists(overlaps, overlap.first.Get(), overlap.second.Get())) {
            TellBoth(overlap.first, overlap.second, &IPhysicsListener::OnOverlapEnd);
        }
    }
    for (Overlap& overlap : overlaps) {
        // Say a body meets zones at 0.3 and 0.7 of the step with a count of 5. If the listener at
        // the first calls MoveTo, the count is 6 at the second, which is then not begun.
        if (WereOverlapping(*overlap.first, *overlap.second)) {
            TellBoth(overlap.first, overlap.second, &IPhysicsListener::OnOverlapStay);
        } else if (overlap.moves == MovesOf(*overlap.first, *overlap.second)) {
            TellBoth(overlap.first, overlap.second, &IPhysicsListener::OnOverlapBegin);
        } else {
            // The blank entry matches no real pair, so no end is told for it in the next step, and
            // a later meeting counts as a new one.
            overlap = {};  // an earlier meeting has stopped the body short of this one
        }
    }
    earlierOverlaps.swap(overlaps);
    overlaps.clear();
}

}  // namespace Brennik::Engine
