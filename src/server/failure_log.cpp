/*
 * Shapes failure messages into single log lines and limits how often the same reason is printed.
 * The text helpers hold no state, while Report keeps its counts for each reason under a lock that
 * it also holds while printing.
 */
#include "server/failure_log.h"

#include <cctype>

#include <soci/error.h>

#include "engine/core/strings.h"

namespace Brennik::Server {
namespace {

/// Reasons are few; a flood of ever new ones would only mean more lines.
constexpr size_t MostReasons = 256;

std::string_view FirstLine(std::string_view text) { return Trim(text.substr(0, text.find('\n'))); }

}  // namespace

std::string OneLine(std::string_view message) {
    std::string line;
    for (const std::string& each : Split(message, '\n')) {
        const std::string_view part = Trim(each);
        if (part.empty()) continue;
        if (!line.empty()) {
            // The part isn't empty here, so it has a first letter to look at; "failed:" and
            // "Timeout" join as "failed: Timeout", but "failed" and "Timeout" as "failed;
            // Timeout".
            const bool goesOn = std::string_view(".:?!").find(line.back()) != std::string_view::npos ||
                                std::islower(static_cast<unsigned char>(part.front()));
            line += goesOn ? " " : "; ";
        }
        line += part;
    }
    return line;
}

std::string ReasonOf(const std::exception& failure) {
    if (const auto* const database = dynamic_cast<const soci::soci_error*>(&failure)) {
        return std::string(FirstLine(database->get_error_message()));
    }
    return std::string(FirstLine(failure.what()));
}

void FailureLog::Report(std::string_view reason, Clock::time_point now) {
    const std::lock_guard locked(lock);
    // Only a new reason empties a full map, which drops the counts of all the others.
    if (reasons.size() >= MostReasons && !reasons.contains(std::string(reason))) reasons.clear();
    Seen& seen = reasons[std::string(reason)];
    if (now - seen.since >= std::chrono::seconds(1)) {
        seen.since = now;
        seen.told = 0;
    }
    // Ten reports within one second print three lines and leave 7 untold; a new second doesn't
    // reset that, so its first line tells it.
    if (seen.told == MostEachSecond) {
        ++seen.untold;
        return;
    }
    ++seen.told;
    if (seen.untold == 0) {
        fmt::print(output, "{}: {}\n", lead, reason);
    } else {
        fmt::print(output, "{}: {} (and {} more for it since it was last told)\n", lead, reason,
                   std::exchange(seen.untold, 0));
    }
    std::fflush(output);
}

}  // namespace Brennik::Server
