#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include <libpq-fe.h>

#include "server/failure.h"

namespace Brennik::Server {

using namespace std::chrono_literals;

/// For a connection to PostgreSQL to be made; its shortest time-out, in libpq's own terms.
constexpr std::chrono::seconds ConnectTime = 2s;
/// After a failure to connect, refused or not answered, the first wait before the next attempt, and the longest.
constexpr std::chrono::steady_clock::duration FirstRetry = 250ms;
constexpr std::chrono::steady_clock::duration LongestRetry = 4s;
/// PostgreSQL ends a statement of a request's that has run this long, say waiting for a lock, and the connection stays
/// sound.
constexpr std::chrono::milliseconds StatementTime = 4s;
/// For a call of a request's. PostgreSQL ends its statements sooner, unless it can't.
constexpr std::chrono::steady_clock::duration CallTime = StatementTime + 1s;
/// What each of the store's connections sets first. Its prepared statements would otherwise be planned anew for each
/// new range of ratings. The order of a record's writes rests on the row locks of read committed, whatever the
/// database's own default: a stricter isolation would fail a write that waited for another's lock.
inline const std::string SessionSettings =
    "SET client_min_messages = WARNING; SET plan_cache_mode = force_generic_plan; SET statement_timeout = " +
    std::to_string(StatementTime.count()) + "; SET default_transaction_isolation = 'read committed'";

/// What PostgreSQL says on the connection apart from a statement's result, such as a warning, or that it ends the
/// connection, goes to the server's log in its own form, at most a few times a second for each thing said, rather than
/// as libpq would print it.
void LogNotices(PGconn* connection);

/// libpq's own reading of the address in its URI form, with its percent-encoding, as plain keywords. SOCI looks for
/// options of its own in the address and would break it in that form. A blocking connection, as SOCI makes them,
/// gives up after `ConnectTime` unless the address says otherwise. Throws `std::invalid_argument` for an address that
/// can't be read.
std::string KeywordsOf(const std::string& address);

/// Whether an error of PostgreSQL's ends the connection that it came on: a FATAL or PANIC one of any class, such as the
/// end of every connection when PostgreSQL is stopped, any of class 57P (the operator's), or any of class 08 (the
/// connection's).
bool IsLost(std::string_view state, std::string_view severity = {});
/// PostgreSQL sends such an error before it closes the connection, and libpq may still take the connection for a good
/// one when it hands the error on.
bool IsLost(const PGresult* result);

/// Its queries were lost with it, and may go again on a new one.
struct LostConnection : StoreFailure {
    LostConnection() : StoreFailure(Failure::Kind::Lost) {}
    explicit LostConnection(Failure failure) : StoreFailure(std::move(failure)) {}
};

}  // namespace Brennik::Server
