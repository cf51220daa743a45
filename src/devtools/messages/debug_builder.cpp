/*
 * Builds the message in one string and remembers where its last segment starts.
 */
#include "devtools/messages/debug_builder.h"

#include <utility>

#include "engine/core/log.h"

namespace Brennik::Debugging {

DebugBuilder& DebugBuilder::Text(std::string_view text) {
    before = message.size();
    message += text;
    return *this;
}

DebugBuilder& DebugBuilder::Wrap(const std::string& tag, const std::string& value) {
    // The start stays put, so later wrappers go outside: "Hi " and "you", bold, then italic, give
    // "Hi <i><b>you</b></i>". An empty message is skipped, as the start may be left over from the
    // last one.
    if (!message.empty()) message.insert(before, "<" + tag + value + ">").append("</" + tag + ">");
    return *this;
}

std::string DebugBuilder::Take() { return std::exchange(message, {}); }

void DebugBuilder::Log() { Engine::Log::Info("{}", Take()); }
void DebugBuilder::LogWarning() { Engine::Log::Warning("{}", Take()); }
void DebugBuilder::LogError() { Engine::Log::Error("{}", Take()); }

}  // namespace Brennik::Debugging
