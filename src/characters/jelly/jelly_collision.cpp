/*
 * Keeps one shared list of which receiver wants to hear of touches on which colliders. Receivers
 * enter and leave it through Register and Unregister, and Contains answers with the first live
 * entry that lists the collider, so the earlier registration wins. An entry whose receiver is gone
 * is passed over by Contains and dropped at the next Register.
 */
#include "characters/jelly/jelly_collision.h"

#include "engine/physics/collider.h"

namespace Brennik::Tolvik::JellyCollisionRegistry {
namespace {

struct Entry {
    Ref<IJellyCollision> jellyCollision;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Collider>> triggers;
};

std::vector<Entry> entries;

bool Holds(const std::vector<Ref<Collider>>& list, Ref<Collider> collider) {
    // By life, so that a collider still finds its receiver, for the exit, once it is destroyed.
    return std::ranges::find(list, collider.GetLife(), &Ref<Collider>::GetLife) != list.end();
}

}  // namespace

void Register(Ref<IJellyCollision> receiver, std::vector<Ref<Collider>> colliders,
              std::vector<Ref<Collider>> triggers) {
    std::erase_if(entries, [](const Entry& entry) { return !entry.jellyCollision; });
    entries.push_back({receiver, std::move(colliders), std::move(triggers)});
}

void Unregister(Ref<IJellyCollision> receiver) {
    const auto found = std::ranges::find(entries, receiver, &Entry::jellyCollision);
    if (found != entries.end()) entries.erase(found);
}

std::optional<Match> Contains(Ref<Collider> collider) {
    for (const Entry& entry : entries) {
        if (!entry.jellyCollision) continue;
        // Colliders are searched before triggers, so within an entry one listed as both counts as
        // a collider.
        if (Holds(entry.colliders, collider)) return Match{entry.jellyCollision, false};
        if (Holds(entry.triggers, collider)) return Match{entry.jellyCollision, true};
    }
    return std::nullopt;
}

void Validate(std::vector<Ref<Collider>>& colliders, bool isTrigger) {
    // The null test must come first, because IsTrigger is called through the reference.
    std::erase_if(colliders, [=](Ref<Collider> collider) { return !collider || collider->IsTrigger() != isTrigger; });
}

}  // namespace Brennik::Tolvik::JellyCollisionRegistry
