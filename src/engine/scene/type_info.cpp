/*
 * Builds two tables while static initialisers run, one of types by name and one of commands by
 * name, and answers lookups from them. Both compare with `std::less<>`, so a `string_view` finds
 * its entry without becoming a string first.
 */
#include "engine/scene/type_info.h"

#include <map>
#include <stdexcept>

namespace Brennik::Engine::Types {
namespace {

auto& Registered() {
    // Being local, the table is built by the first call, whichever `.cpp` registers first. It
    // holds bare pointers, so each type must outlive it.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}

struct Command {
    bool (*run)(Tracked& target, const Node& argument);
    bool (*fits)(const Node& argument);
};

auto& Commands() {
    static std::multimap<std::string, Command, std::less<>> commands;
    return commands;
}

}  // namespace

bool Register(const TypeInfo& type) {
    if (!Registered().emplace(type.Name(), &type).second) {
        // Thrown from a static initialiser, this can't be caught and ends the program at its
        // start.
        throw std::logic_error("Two registered types are called " + type.Name());
    }
    return true;
}

const TypeInfo* Find(std::string_view name) {
    const auto found = Registered().find(name);
    return found == Registered().end() ? nullptr : found->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : Registered()) names.push_back(entry.first);
    return names;
}

bool RegisterCommand(std::string_view name, bool (*run)(Tracked&, const Node&), bool (*fits)(const Node&)) {
    Commands().emplace(name, Command{run, fits});
    return true;
}

bool IsCommand(std::string_view name) { return Commands().contains(name); }

// Answers for the name alone: one fitting method of some type is enough, whichever target is later
// called.
bool TakesArgument(std::string_view name, const Node& argument) {
    const auto [first, last] = Commands().equal_range(name);
    return std::any_of(first, last, [&](const auto& command) { return command.second.fits(argument); });
}

bool RunCommand(Tracked& target, std::string_view name, const Node& argument) {
    const auto [first, last] = Commands().equal_range(name);
    // Each entry's `run` returns false when the target isn't of its type, so the search goes on to
    // the next and stops after the first call made.
    return std::any_of(first, last, [&](const auto& command) { return command.second.run(target, argument); });
}

}  // namespace Brennik::Engine::Types
