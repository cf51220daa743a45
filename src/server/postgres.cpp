/*
 * Helps connections to PostgreSQL through libpq: it turns an address into keywords, sends notices
 * to a log, and tells whether an error has ended a connection. LogNotices registers Tell on a
 * connection, and libpq then calls it for each notice, which ends in the one log that all
 * connections share.
 */
#include "server/postgres.h"

#include <memory>

#include "engine/core/strings.h"
#include "server/failure_log.h"

namespace Brennik::Server {
namespace {

/// For every connection, so that what many of them say at once, as when PostgreSQL stops, is told a few times.
FailureLog& Notices() {
    static FailureLog notices(stderr, "PostgreSQL says");
    return notices;
}

void Tell(void*, const PGresult* notice) {
    const char* const severity = PQresultErrorField(notice, PG_DIAG_SEVERITY);
    const char* const message = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY);
    Notices().Report(message ? fmt::format("{}: {}", severity ? severity : "NOTICE", OneLine(message))
                             : OneLine(PQresultErrorMessage(notice)));
}

}  // namespace

std::string KeywordsOf(const std::string& address) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(address.c_str(), &error),
                                                                               PQconninfoFree);
    if (!options) {
        const std::string reason(error ? Trim(error) : "the address can't be read");
        // Freed only now that its text has been copied into the reason.
        PQfreemem(error);
        throw std::invalid_argument(reason);
    }
    // Put first because libpq lets a later keyword replace an earlier one: connect_timeout=10 in
    // the address wins over the 2 given here.
    std::string keywords = fmt::format("connect_timeout={}", ConnectTime.count());
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        const std::string_view value = option->val ? option->val : "";
        if (value.empty()) continue;
        // Quoted, with a backslash before each quote and backslash.
        std::string quoted = "'";
        // So a'b becomes a\'b between the quotes; the closing one is added by the format below.
        for (const char letter : value) quoted.append(letter == '\\' || letter == '\'' ? "\\" : "").push_back(letter);
        keywords += fmt::format(" {}={}'", option->keyword, quoted);
    }
    return keywords;
}

void LogNotices(PGconn* connection) {
    if (connection) PQsetNoticeReceiver(connection, Tell, nullptr);
}

bool IsLost(std::string_view state, std::string_view severity) {
    // State 57P01 matches, but 57014, a cancelled statement, doesn't, so a statement that ran out
    // of time isn't taken for a lost connection.
    return severity == "FATAL" || severity == "PANIC" || state.starts_with("57P") || state.starts_with("08");
}

bool IsLost(const PGresult* result) {
    const char* const state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    // The plain severity may come translated, and would then not equal FATAL or PANIC.
    const char* const severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    return IsLost(state ? state : "", severity ? severity : "");
}

}  // namespace Brennik::Server
