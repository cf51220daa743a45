#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/enumeration.h"
#include "engine/core/event.h"

namespace Brennik::Engine {

ENUMERATION(LogType, Error, Assert, Warning, Log, Exception)

struct LogEntry {
    LogType type = LogType::Log;
    std::string text;
    std::string origin;      // for an exception, the hook or routine that it left
    bool isFailure = false;  // an exception or missing content: tests and playtests fail on it
    bool forPlayer = false;  // what the player needs to know, such as why there is no sound
};

/// What of the log goes to standard error: all of it, only the lines for the player, or nothing.
ENUMERATION(LogEcho, Everything, ForPlayer, Nothing)

/// The game's log. It goes to standard error, to a file when one is kept, and to whoever listens.
namespace Log {

Event<const LogEntry&>& Logged();
void Write(const LogEntry& entry);
/// Everything unless set: tests echo nothing, and an ordinary run, which keeps its log in a file, the player's lines.
void SetEcho(LogEcho echo);

/// From here on every line goes to `file` as well, which the log then owns and closes when another takes its place.
void WriteTo(std::FILE* file);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogType::Log, fmt::format(format, std::forward<Args>(args)...)});
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogType::Warning, fmt::format(format, std::forward<Args>(args)...)});
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogType::Error, fmt::format(format, std::forward<Args>(args)...)});
}
/// A line that the player should read in the terminal even when the log goes to a file.
template <class... Args>
void ForPlayer(LogType type, fmt::format_string<Args...> format, Args&&... args) {
    Write({type, fmt::format(format, std::forward<Args>(args)...), {}, false, true});
}

void Exception(const std::exception& exception, std::string origin = {});
/// Reports content that should exist and doesn't, once for each: `Log::Missing("term", key)`.
void Missing(std::string_view kind, std::string_view name);

/// Calls `action`; an exception is logged instead of leaving.
template <class Action>
void Guarded(const char* origin, Action&& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        Exception(exception, origin);
    }
}

}  // namespace Log
}  // namespace Brennik::Engine
