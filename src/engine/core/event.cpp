/*
 * Keeps an event's subscriptions as a list that is copied, altered and swapped in, so a dispatch
 * under way goes on reading the old one. The copying also drops subscriptions whose receivers have
 * died, so there is no separate cleanup.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace Brennik::Engine {
namespace {

template <class Subscription, class Predicate>
std::shared_ptr<std::vector<Subscription>> Survivors(const std::shared_ptr<const std::vector<Subscription>>& all,
                                                     Predicate keep) {
    auto kept = std::make_shared<std::vector<Subscription>>();
    if (!all) return kept;
    for (const Subscription& subscription : *all) {
        if (subscription.life.IsAlive() && keep(subscription)) kept->push_back(subscription);
    }
    return kept;
}

}  // namespace

int EventBase::Count() const {
    if (!subscriptions) return 0;
    // The dead stay listed until the next copy, so the list's size would be too high.
    return int(std::ranges::count_if(*subscriptions, [](const Subscription& each) { return each.life.IsAlive(); }));
}

void EventBase::Append(Subscription subscription) {
    auto next = Survivors(subscriptions, [](const Subscription&) { return true; });
    next->push_back(std::move(subscription));
    subscriptions = std::move(next);
}

void EventBase::EraseLast(Life life, const void* receiver, const MethodKey& method) {
    if (!subscriptions) return;
    const auto last = std::find_if(subscriptions->rbegin(), subscriptions->rend(), [&](const Subscription& each) {
        return each.IsFor(life, receiver) && each.method == method;
    });
    if (last == subscriptions->rend()) return;
    // Compared by address, as the same method may be subscribed twice: A, B, A becomes A, B. This
    // works because `Survivors` walks the very list that `last` points into.
    subscriptions = Survivors(subscriptions, [&](const Subscription& each) { return &each != &*last; });
}

void EventBase::EraseAll(Life life, const void* receiver) {
    subscriptions = Survivors(subscriptions, [&](const Subscription& each) { return !each.IsFor(life, receiver); });
}

}  // namespace Brennik::Engine
