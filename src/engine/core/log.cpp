/*
 * Each entry ends up in `Write`, which sends it to standard error as the echo setting allows, to
 * the kept file if there is one, and then to the listeners of `Logged`. The echo setting and the
 * file are shared by the whole process, and neither affects what listeners get.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <set>

namespace Brennik::Engine::Log {
namespace {

LogEcho echo = LogEcho::Everything;
std::FILE* file = nullptr;

bool Echoes(const LogEntry& entry) {
    return echo == LogEcho::Everything || (echo == LogEcho::ForPlayer && entry.forPlayer);
}

}  // namespace

Event<const LogEntry&>& Logged() {
    static auto* logged = new Event<const LogEntry&>;  // never destroyed: statics may log as the process ends
    return *logged;
}

void Write(const LogEntry& entry) {
    if (Echoes(entry) || file) {
        const std::string line = fmt::format("{}{}{}\n", entry.type == LogType::Log ? "" : NameOf(entry.type) + ": ",
                                             entry.text, entry.origin.empty() ? "" : " (in " + entry.origin + ")");
        if (Echoes(entry)) std::fputs(line.c_str(), stderr);
        // Line by line, so that the file has all of it up to a crash.
        if (file) {
            std::fputs(line.c_str(), file);
            std::fflush(file);
        }
    }
    Logged()(entry);
}

void SetEcho(LogEcho to) { echo = to; }

// Takes ownership of `to` and closes the file held before; null just stops the writing to a file.
void WriteTo(std::FILE* to) {
    if (file) std::fclose(file);
    file = to;
}

void Exception(const std::exception& exception, std::string origin) {
    Write({LogType::Exception, exception.what(), std::move(origin), true});
}

void Missing(std::string_view kind, std::string_view name) {
    // Kept for the whole run. The kind is part of the text, so one name missing under two kinds is
    // reported twice.
    static std::set<std::string> reported;
    const std::string text = fmt::format("Missing {}: {}", kind, name);
    if (reported.insert(text).second) Write({LogType::Error, text, {}, true});
}

}  // namespace Brennik::Engine::Log
