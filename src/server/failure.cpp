/*
 * Sorts whatever was thrown into a Failure, with a kind, a reason in fixed words and a detail that
 * Logged adds to it, and turns a Failure back into an exception. The kind comes from the
 * exception's type or, for the databases, from SQLite's code or PostgreSQL's state, and it chooses
 * both the words and the type that Raised makes.
 */
#include "server/failure.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "server/call_watch.h"
#include "server/failure_log.h"
#include "server/postgres.h"

namespace Brennik::Server {
namespace {

std::string_view WordsOf(Failure::Kind kind) {
    switch (kind) {
        case Failure::Kind::Refused: return "the request was refused";
        case Failure::Kind::Busy: return "every connection to the database is busy";
        case Failure::Kind::KeptChanging: return "other writes kept changing the record meanwhile";
        case Failure::Kind::Locked: return "another process holds a lock on the database";
        case Failure::Kind::DiskFull: return "the database's disk is full";
        case Failure::Kind::TimedOut: return "the database didn't answer in time";
        case Failure::Kind::Away: return "PostgreSQL can't be reached; it is tried again soon";
        case Failure::Kind::Lost: return "the connection to the database was lost";
        case Failure::Kind::Failed: break;
    }
    return "the database failed";
}

/// SQLite's message says no more than its code, in the words of its own internals.
Failure::Kind KindOfSqliteCode(int code) {
    // SQLite's extended codes keep the primary one in their low byte: 517, a busy snapshot, is 2 *
    // 256 + 5 and so counts as SQLITE_BUSY, which is 5.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Failure::Kind::Locked;
        case SQLITE_FULL: return Failure::Kind::DiskFull;
        default: return Failure::Kind::Failed;
    }
}

}  // namespace

// Throws the error again to sort it by type, so it must not be null. The first handler that fits
// wins, and refusals, SOCI's errors and system errors are all std::exceptions too, so that handler
// has to come after theirs.
Failure Failure::Of(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Refusal& refusal) {
        return {Kind::Refused, refusal.what(), {}, refusal.status};
    } catch (const StoreFailure& known) {
        return known.failure;
    } catch (const soci::sqlite3_soci_error& database) {
        const Kind kind = KindOfSqliteCode(database.result());
        // A lock or a full disk is told in full by the words of its kind, so only an unsorted
        // failure carries SQLite's text.
        return Of(kind, kind == Kind::Failed ? ReasonOf(database) : "");
    } catch (const soci::postgresql_soci_error& database) {
        return Of(KindOfState(database.sqlstate()), ReasonOf(database));
    } catch (const boost::system::system_error& aborted) {
        // A request whose time ran out while it didn't wait, as between two calls, ends at its next wait.
        if (aborted.code() == boost::asio::error::operation_aborted) return Of(Kind::TimedOut);
        return Of(Kind::Failed, ReasonOf(aborted));
    } catch (const std::exception& other) {
        return Of(Kind::Failed, ReasonOf(other));
    } catch (...) {
        return Of(Kind::Failed);
    }
}

Failure Failure::Of(Kind kind, std::string detail) { return {kind, std::string(WordsOf(kind)), std::move(detail)}; }

std::string Failure::Logged() const { return detail.empty() ? reason : reason + ": " + detail; }

// A refusal gets its own status back. Time-outs and lost connections have types of their own, so
// that a caller can catch them apart from the rest.
std::exception_ptr Failure::Raised() const {
    switch (kind) {
        case Kind::Refused: return std::make_exception_ptr(Refusal(status, reason));
        case Kind::TimedOut: return std::make_exception_ptr(TimedOut(*this));
        case Kind::Lost: return std::make_exception_ptr(LostConnection(*this));
        default: return std::make_exception_ptr(StoreFailure(*this));
    }
}

Failure::Kind KindOfState(std::string_view state) {
    // The two exact states come before IsLost, so their kinds hold whatever it would say of them.
    if (state == "53100") return Failure::Kind::DiskFull;
    if (state == "57014") return Failure::Kind::TimedOut;  // PostgreSQL's own time limit, or a cancel of the watch's
    if (IsLost(state)) return Failure::Kind::Lost;
    return Failure::Kind::Failed;
}

}  // namespace Brennik::Server
