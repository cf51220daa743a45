/*
 * Free items form a queue: lending takes from the front, returning appends at the back, and an
 * empty queue is refilled on demand.
 */
#include "framework/pools/component_pool.h"

namespace Brennik::Pools {

namespace {
constexpr int Growth = 2;
}

void PoolBase::OnCreate() {
    if (autoInitialize) Initialize();
}

void PoolBase::Initialize() {
    Random::Shuffle(templates);
    Increase(prewarm);
}

void PoolBase::Increase(int amount) {
    for (int i = 0; i < amount; ++i) {
        // An item that can't be made is left out, so the pool may grow by less than `amount`.
        if (const Ref<Component> item = MakeItem()) AddFree(item);
    }
}

Ref<Object> PoolBase::InstantiateNext() {
    if (templates.empty()) return {};
    // The index wraps by modulo: three templates are copied in the order 0, 1, 2, 0.
    const Ref<Object> copy = Instantiate(templates[templateIndex++ % templates.size()], Owner());
    copy->SetActive(false);
    return copy;
}

Ref<Component> PoolBase::TakeFree() {
    std::erase(freeItems, nullptr);  // those destroyed with a parent that had borrowed them
    if (freeItems.empty()) Increase(Growth);
    if (freeItems.empty()) return {};
    const Ref<Component> item = freeItems.front();
    freeItems.erase(freeItems.begin());
    return item;
}

bool PoolBase::IsFree(Ref<Component> item) const {
    return std::find(freeItems.begin(), freeItems.end(), item) != freeItems.end();
}

}  // namespace Brennik::Pools
