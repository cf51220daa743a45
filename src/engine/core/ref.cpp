/*
 * Tracks which objects are alive through a table of generations, one for each slot. `Begin` hands
 * out a slot with its current generation and `End` raises that number, so every copy of the old
 * `Life` stops matching at once. The rest builds readable type names for the error on using a dead
 * reference.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Brennik::Engine {
namespace {

uint32_t reservedGenerations[] = {0, 1};

struct LifeTable {
    std::vector<uint32_t> generations{std::begin(reservedGenerations), std::end(reservedGenerations)};
    std::vector<uint32_t> freeSlots;
};

// Never destroyed, because statics that are tracked die in any order.
LifeTable& Table() {
    static auto* table = new LifeTable;
    return *table;
}

}  // namespace

// Points at the reserved pair until the first `Begin`, so default and endless lives can be asked
// before the table exists.
uint32_t* Life::generations = reservedGenerations;

Life Life::Begin() {
    LifeTable& table = Table();
    if (table.freeSlots.empty()) {
        table.freeSlots.push_back(uint32_t(table.generations.size()));
        table.generations.push_back(1);
        // Adding a slot may move the vector's storage, so the pointer that `IsAlive` reads has to
        // be renewed.
        generations = table.generations.data();
    }
    const uint32_t slot = table.freeSlots.back();
    table.freeSlots.pop_back();
    return {slot, generations[slot]};
}

void Life::End() const {
    // A second `End` must not free the slot twice, or two objects would share one life.
    if (!IsAlive() || *this == Endless()) return;
    // After a life {2, 1} ends, the next one in that slot is {2, 2}.
    ++generations[slot];
    Table().freeSlots.push_back(slot);
}

std::string FullTypeName(const std::type_info& type) {
    // The demangled name is allocated with `malloc`, hence `free`; on failure it is null and the
    // raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // Cuts template arguments first, so that colons within them don't count:
    // `Brennik::Engine::Ref<A::B>*` becomes `Ref`.
    name.resize(std::min(name.size(), name.find_first_of("<*")));
    return name.substr(name.rfind(':') + 1);
}

void ThrowDeadRef(const std::type_info& pointerType, bool wasSet) {
    throw std::logic_error((wasSet ? "Used a reference to a destroyed " : "Used an empty reference to ") +
                           TypeName(pointerType));
}

}  // namespace Brennik::Engine
