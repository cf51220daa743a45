#include "engine/core/log.h"

#include <cstdio>
#include <set>

namespace Brennik::Engine::Log {
namespace {

bool echoing = true;

}  // namespace

Event<const LogEntry&>& Logged() {
    static auto* logged = new Event<const LogEntry&>;  // never destroyed: statics may log as the process ends
    return *logged;
}

void Write(const LogEntry& entry) {
    if (echoing) {
        const std::string line = fmt::format("{}{}{}\n", entry.type == LogType::Log ? "" : NameOf(entry.type) + ": ",
                                             entry.text, entry.origin.empty() ? "" : " (in " + entry.origin + ")");
        std::fputs(line.c_str(), stderr);
    }
    Logged()(entry);
}

void SetEcho(bool echo) { echoing = echo; }

void Exception(const std::exception& exception, std::string origin) {
    Write({LogType::Exception, exception.what(), std::move(origin), true});
}

void Missing(std::string_view kind, std::string_view name) {
    static std::set<std::string> reported;
    const std::string text = fmt::format("Missing {}: {}", kind, name);
    if (reported.insert(text).second) Write({LogType::Error, text, {}, true});
}

}  // namespace Brennik::Engine::Log
