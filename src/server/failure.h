#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/exchange.h"

namespace Brennik::Server {

/// Why a call of the store's failed, as plain values that the thread that made the call hands to the loop that awaits
/// it, which throws the failure anew.
struct Failure {
    enum class Kind {
        Refused,       // by the call's own work, with a status of the request's
        Busy,          // the connections that the call may take were held by others for all of its wait
        KeptChanging,  // other writes changed the record each time that the write was made again
        Locked,        // another process holds a lock of SQLite's
        DiskFull,
        TimedOut,  // the call ran out of its time, or its request did
        Away,      // PostgreSQL can't be reached
        Lost,      // the connection was lost on the way
        Failed,    // any other failure of the database's
    };

    /// The one in hand, in the kind's own words unless it is one of the store's own.
    static Failure Of(const std::exception_ptr& error);
    static Failure Of(Kind kind, std::string detail = {});

    /// What the log tells: the answer's words, and the database's own after them.
    std::string Logged() const;
    /// The exception again: a `Refusal`, `TimedOut`, `LostConnection` or `StoreFailure`.
    std::exception_ptr Raised() const;

    Kind kind = Kind::Failed;
    std::string reason;  // what the log and the answer say
    /// What the database said, for the log alone, as it may name a table, a file or a value of the request's.
    std::string detail;
    Refusal::Status status = Refusal::Unavailable;  // a refusal's
};

/// A call of the store's that failed, for which its request is answered 503 with the failure's reason.
struct StoreFailure : std::runtime_error {
    explicit StoreFailure(Failure failure) : std::runtime_error(failure.reason), failure(std::move(failure)) {}
    explicit StoreFailure(Failure::Kind kind, std::string detail = {})
        : StoreFailure(Failure::Of(kind, std::move(detail))) {}

    Failure failure;
};

/// What an error of PostgreSQL's, by its SQLSTATE, means for the request.
Failure::Kind KindOfState(std::string_view state);

}  // namespace Brennik::Server
