#include "server/connection_pool.h"

#include <poll.h>

#include <algorithm>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/core/strings.h"
#include "server/failure_log.h"
#include "server/outcome.h"
#include "server/postgres.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
using soci::into;
using Clock = std::chrono::steady_clock;

/// SQLite calls it, on the thread that makes the call, while another process holds the lock that the call needs.
int WaitWhileBusy(void* watched, int attempts) {
    const auto& [watch, position] = *static_cast<std::pair<CallWatch*, size_t>*>(watched);
    if (watch->IsOver(position)) return 0;
    std::this_thread::sleep_for(attempts < 10 ? 1ms : 5ms);
    return 1;
}

}  // namespace

/// A request's call, which waits for a connection until one is handed to it, and is then made on that at once, on a
/// thread of the pool's, without going back to its loop first.
struct ConnectionPool::Call {
    const Work& work;
    bool isWrite = false;
    std::shared_ptr<Outcome<>> done;
    asio::steady_timer timeout;  // of its wait, on its loop
    bool isTimed = false;        // the timer is set, as no connection was free at once
    /// Once a connection is handed to it, under the lock.
    std::optional<size_t> position;
    unsigned number = 0;  // of the call on it, in the watch
};

ConnectionPool::ConnectionPool(bool isSqlite, const std::string& database)
    : isSqlite(isSqlite), address(isSqlite ? "" : database) {
    for (size_t i = 0; i < ConnectionCount; ++i) Open(i, database);
    if (isSqlite) writer = std::make_unique<SqliteWriter>(database, threads, writing, turnsWanted);
}

ConnectionPool::~ConnectionPool() { Close(); }

/// What it does is done under the lock, or by shutting sockets, which wait for nothing.
void ConnectionPool::Stop() {
    {
        const std::lock_guard locked(lock);
        if (isStopped.exchange(true)) return;
        FailWaiters();
    }
    mender.request_stop();
    watch.CutAll();
    if (writer) writer->Stop();
}

void ConnectionPool::Close() {
    Stop();
    // A connection that the mender is making gives up within its time.
    if (mender.joinable()) mender.join();
    threads.join();
}

void ConnectionPool::Open(size_t position, const std::string& database) {
    soci::session& sql = sessions[position];
    if (isSqlite) {
        // SOCI's options have no way to hold a quote in a quoted value.
        if (database.find('"') != std::string::npos) {
            throw std::invalid_argument("an SQLite file's path can't hold a \"");
        }
        sql.open("sqlite3", "db=\"" + database + "\" synchronous=FULL");
        busyWatches[position] = {&watch, position};
        sqlite_api::sqlite3_busy_handler(static_cast<soci::sqlite3_session_backend*>(sql.get_backend())->conn_,
                                         WaitWhileBusy, &busyWatches[position]);
        watch.Begin(position, Clock::now() + LongBusyTime);
        std::string mode;
        sql << "PRAGMA journal_mode = WAL", into(mode);
        // Pages are then read where the file is mapped, rather than copied into each connection's cache.
        long long mapped = 0;
        sql << "PRAGMA mmap_size = " << MappedBytes, into(mapped);
        watch.End(position);
    } else {
        sql.open("postgresql", database);
        Settle(position, SessionSettings);
    }
    free.push_back(position);
}

void ConnectionPool::StartMending() {
    mender = std::jthread([this](std::stop_token stop) { Mend(stop); });
}

/// Makes the connections again that PostgreSQL dropped, one after another, until the pool goes. While one can't be
/// made, refused or not answered, it is tried again a quarter of a second later and then less often. Requests go on
/// meanwhile on the connections that are sound, and only once none is, those that wait fail, and so do the requests
/// that come until the next attempt.
void ConnectionPool::Mend(std::stop_token stop) {
    Clock::duration retry = FirstRetry;
    std::unique_lock locked(lock);
    // The wait gives what is broken even once the pool stops.
    while (mending.wait(locked, stop, [&] { return !broken.empty(); }) && !stop.stop_requested()) {
        // Others may break meanwhile, and are added behind it.
        const size_t position = broken.front();
        locked.unlock();
        const bool isMended = Reconnect(position);
        locked.lock();
        if (isMended) {
            std::erase(broken, position);
            isRefused = false;
            retry = FirstRetry;
            free.push_back(position);
            HandOut();
            continue;
        }
        isRefused = true;
        if (IsAway()) FailWaiters();
        mending.wait_for(locked, stop, retry, [] { return false; });
        retry = std::min(2 * retry, LongestRetry);
    }
}

asio::awaitable<void> ConnectionPool::Run(Work work, bool isWrite, Clock::time_point waitUntil) {
    if (isSqlite && isWrite) co_return co_await writer->Queue(work, waitUntil);
    if (isSqlite) {
        // A read in SQLite's WAL mode waits for no other writer or process, so one that finds a connection free runs
        // at once where it is, which spares it the trip to another thread and back. On the rare lock that it may meet,
        // it doesn't wait.
        std::optional<size_t> position;
        {
            const std::lock_guard locked(lock);
            if (IsAway()) std::rethrow_exception(WhyAway());
            position = TakeFree(false);
        }
        if (position) {
            watch.Begin(*position, Clock::time_point::min());
            if (const std::exception_ptr error = RunOn(*position, work, false)) std::rethrow_exception(error);
            co_return;
        }
    }
    const asio::any_io_executor loop = co_await asio::this_coro::executor;
    // The loop awaits the call's end, however early its request's time is over, so that the work's references hold.
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr)>(
        [&](auto handler) {
            const auto call = std::make_shared<Call>(work, isWrite, nullptr, asio::steady_timer(loop, waitUntil));
            call->done = Outcome<>::Make(std::move(handler), loop, [this, weak = std::weak_ptr(call)](auto&) {
                if (const auto kept = weak.lock()) Expire(kept);
            });
            const std::lock_guard locked(lock);
            if (IsAway()) return call->done->Complete(WhyAway());
            waiters.push_back(call);
            HandOut();
            // Handed a connection, or failed as the last sound one broke.
            if (std::ranges::find(waiters, call) == waiters.end()) return;
            call->isTimed = true;
            call->timeout.async_wait([this, call](boost::system::error_code error) {
                if (!error) GiveUp(call, std::make_exception_ptr(StoreFailure(Failure::Kind::Busy)));
            });
        },
        asio::use_awaitable);
}

void ConnectionPool::RunNow(const Work& work) {
    const size_t position = TakeNow();
    watch.Begin(position, isSqlite ? Clock::now() + LongBusyTime : Clock::time_point::max());
    if (isSqlite) {
        if (const std::exception_ptr error = RunOn(position, work, true)) std::rethrow_exception(error);
        return;
    }
    const std::exception_ptr error = RunOn(
        position,
        [&](soci::session& sql, const std::function<Prepared&()>& statements) {
            sql << "SET statement_timeout = 0";
            try {
                work(sql, statements);
            } catch (...) {
                if (sql.is_connected()) sql << SessionSettings;
                throw;
            }
            sql << SessionSettings;
        },
        true);
    if (error) std::rethrow_exception(error);
}

/// On a thread of the pool's, or the caller's. Gives the connection back.
std::exception_ptr ConnectionPool::RunOn(size_t position, const Work& work, bool isWrite) {
    soci::session& sql = sessions[position];
    const auto* const backend = isSqlite ? nullptr : static_cast<soci::postgresql_session_backend*>(sql.get_backend());
    const int process = backend ? PQbackendPID(backend->conn_) : 0;
    const Clock::time_point start = Clock::now();
    std::exception_ptr error;
    bool isLost = false;
    bool isCancelled = false;  // by PostgreSQL's own time limit, or by the watch
    try {
        const std::unique_lock turn = isWrite && isSqlite ? TakeTurn(position) : std::unique_lock<std::timed_mutex>();
        work(sql, [&]() -> Prepared& {
            if (!prepared[position]) prepared[position] = std::make_unique<Prepared>(sql, isSqlite);
            return *prepared[position];
        });
    } catch (const soci::soci_error& failure) {
        isLost = IsLostOn(sql, failure);
        const auto* const postgres = dynamic_cast<const soci::postgresql_soci_error*>(&failure);
        isCancelled = postgres && postgres->sqlstate() == "57014";
        // Whatever libpq says of it, the request is told that the connection was lost.
        error = isLost ? std::make_exception_ptr(LostConnection(Failure::Of(Failure::Kind::Lost, ReasonOf(failure))))
                       : std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    const CallWatch::Ending ending = watch.End(position);
    // PostgreSQL's reason would be the cancel or the cut, in words of no use to an operator; SQLite's, that the
    // database is locked, says it already. A statement that ran out of its own time says how long it ran, and one
    // whose request's time ran out, however long it ran, that the database didn't answer in time.
    if (error && (ending.wasOver || isCancelled) && !isSqlite) {
        error = std::make_exception_ptr(ending.wasExpired ? TimedOut() : TimedOut(Clock::now() - start));
    }
    // The socket was shut on a statement that PostgreSQL may still hold, as when its process is stopped, and which
    // would then land after the request was told that it failed, even over a later one.
    if (ending.wasCut && process != 0) EndBackend(process);
    GiveBack(position, isLost || ending.wasCut);
    return error;
}

/// SQLite has one writer at a time, and a queue here is much quicker than its own sleeping and trying again.
std::unique_lock<std::timed_mutex> ConnectionPool::TakeTurn(size_t position) {
    std::unique_lock turn(writing, std::defer_lock);
    ++turnsWanted;
    while (!turn.try_lock_for(20ms)) {
        if (watch.IsOver(position)) {
            --turnsWanted;
            throw TimedOut();
        }
    }
    --turnsWanted;
    return turn;
}

bool ConnectionPool::IsLostOn(soci::session& sql, const soci::soci_error& error) const {
    if (isSqlite) return false;
    const auto* const postgres = dynamic_cast<const soci::postgresql_soci_error*>(&error);
    return !sql.is_connected() || (postgres && IsLost(postgres->sqlstate()));
}

/// From a connection of its own, since the stuck one can't send anything. A backend that is stopped ends as soon as it
/// goes on, before it reads the statement that waits for it. When PostgreSQL can't be reached, the order of the
/// records' writes still holds.
void ConnectionPool::EndBackend(int process) const {
    // Once the server stops, it doesn't wait for PostgreSQL, and the order of the records' writes holds without it.
    if (isStopped) return;
    const std::unique_ptr<PGconn, decltype(&PQfinish)> other(PQconnectdb(address.c_str()), PQfinish);
    LogNotices(other.get());
    if (PQstatus(other.get()) != CONNECTION_OK) {
        fmt::print(stderr, "Can't end a stuck statement in the database: {}\n", OneLine(PQerrorMessage(other.get())));
        return;
    }
    const std::string statement = fmt::format("SELECT pg_terminate_backend({})", process);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(other.get(), statement.c_str()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        fmt::print(stderr, "Can't end a stuck statement in the database: {}\n", OneLine(PQerrorMessage(other.get())));
    }
}

/// On its loop: it no longer waits, unless a connection has been handed to it meanwhile.
bool ConnectionPool::GiveUp(const std::shared_ptr<Call>& call, std::exception_ptr error) {
    {
        const std::lock_guard locked(lock);
        const auto found = std::ranges::find(waiters, call);
        if (found == waiters.end()) return false;
        waiters.erase(found);
    }
    call->timeout.cancel();
    call->done->Complete(error);
    return true;
}

/// On its loop, once its request's time is over: it leaves the queue, or the call on its connection is ended, which
/// then fails it.
void ConnectionPool::Expire(const std::shared_ptr<Call>& call) {
    if (GiveUp(call, std::make_exception_ptr(TimedOut()))) return;
    std::optional<size_t> position;
    unsigned number = 0;
    {
        const std::lock_guard locked(lock);
        position = call->position;
        number = call->number;
    }
    if (position) watch.Expire(*position, number);
}

size_t ConnectionPool::TakeNow() {
    std::unique_lock locked(lock);
    for (;;) {
        freed.wait(locked, [&] { return IsAway() || !free.empty(); });
        if (IsAway()) std::rethrow_exception(WhyAway());
        if (const std::optional<size_t> position = TakeFree(false)) return *position;
    }
}

/// A free connection that PostgreSQL hasn't dropped meanwhile, unless writes hold all that they may. The lock is held.
std::optional<size_t> ConnectionPool::TakeFree(bool isWrite) {
    if (isWrite && heldByWrites == writeCount) return std::nullopt;
    BreakDropped();
    if (free.empty()) return std::nullopt;
    const size_t position = free.back();
    free.pop_back();
    isHeldByWrite[position] = isWrite;
    heldByWrites += isWrite;
    return position;
}

/// Every free one, not only the one taken: the one freed last is taken first, so those below it may wait there a long
/// time, and one that PostgreSQL ended meanwhile would be missed until every other is busy. PostgreSQL says nothing on
/// an idle connection unless it ends it, as it does for each one when it stops. The lock is held.
void ConnectionPool::BreakDropped() {
    if (isSqlite || free.empty()) return;
    std::array<pollfd, ConnectionCount> idle{};
    bool isAnyClosed = false;
    for (size_t i = 0; i < free.size(); ++i) {
        const auto* const backend = static_cast<soci::postgresql_session_backend*>(sessions[free[i]].get_backend());
        idle[i] = {backend ? PQsocket(backend->conn_) : -1, POLLIN, 0};
        isAnyClosed |= idle[i].fd < 0;
    }
    if (poll(idle.data(), nfds_t(free.size()), 0) <= 0 && !isAnyClosed) return;
    size_t kept = 0;
    for (size_t i = 0; i < free.size(); ++i) {
        if (idle[i].fd < 0 || idle[i].revents != 0) {
            Break(free[i]);
        } else {
            free[kept++] = free[i];
        }
    }
    free.resize(kept);
}

void ConnectionPool::GiveBack(size_t position, bool isLost) {
    const std::lock_guard locked(lock);
    heldByWrites -= std::exchange(isHeldByWrite[position], false);
    if (isLost) {
        Break(position);
    } else {
        free.push_back(position);
    }
    HandOut();
}

/// The free connections to the requests that have waited longest and may have one, a write only while writes hold
/// fewer than they may. The lock is held.
void ConnectionPool::HandOut() {
    for (auto waiter = waiters.begin(); waiter != waiters.end() && !free.empty();) {
        const std::optional<size_t> position = TakeFree((*waiter)->isWrite);
        if (!position) {
            ++waiter;
            continue;
        }
        const std::shared_ptr<Call> call = *waiter;
        waiter = waiters.erase(waiter);
        call->position = position;
        call->number = watch.Begin(*position, isSqlite ? Clock::time_point::min() : Clock::now() + CallTime);
        if (call->isTimed) asio::post(call->timeout.get_executor(), [call] { call->timeout.cancel(); });
        asio::post(threads, [this, call] {
            if (onHanded) onHanded();
            call->done->Complete(RunOn(*call->position, call->work, call->isWrite));
        });
    }
    if (!free.empty()) freed.notify_all();
    // The last sound connection may have broken on the way.
    if (IsAway()) FailWaiters();
}

/// The lock is held.
void ConnectionPool::Break(size_t position) {
    broken.push_back(position);
    mending.notify_one();
}

/// Whether the pool has stopped, or no connection is sound and the last attempt to make one again failed. Until then,
/// a request waits for a sound one within its time, as when they are busy. The lock is held.
bool ConnectionPool::IsAway() const { return isStopped || (isRefused && broken.size() == ConnectionCount); }

/// The lock is held.
std::exception_ptr ConnectionPool::WhyAway() const {
    // Once it stops, its connections are closed.
    return std::make_exception_ptr(StoreFailure(isStopped ? Failure::Kind::Lost : Failure::Kind::Away));
}

/// The lock is held.
void ConnectionPool::FailWaiters() {
    freed.notify_all();
    for (const auto& call : std::exchange(waiters, {})) call->done->Complete(WhyAway());
}

/// The connection is made here rather than by SOCI, whose first statement on it would wait for PostgreSQL's answer with
/// no time limit, and on a socket that the watch doesn't know.
bool ConnectionPool::Reconnect(size_t position) {
    try {
        prepared[position].reset();
        watch.Know(position, nullptr);
        std::unique_ptr<PGconn, decltype(&PQfinish)> made(PQconnectdb(address.c_str()), PQfinish);
        if (PQstatus(made.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(made.get()));
        auto* const backend = static_cast<soci::postgresql_session_backend*>(sessions[position].get_backend());
        PQfinish(std::exchange(backend->conn_, made.release()));
        // As SOCI sets it on a connection that it makes, so that floating point values are read back whole.
        Settle(position, "SET extra_float_digits = 3; " + SessionSettings);
        return true;
    } catch (const std::exception& error) {
        // One that the stop cut off is no failure.
        if (!isStopped) fmt::print(stderr, "Can't connect to the database again: {}\n", OneLine(error.what()));
        return false;
    }
}

/// The first statements on a connection to PostgreSQL just made, as a call of its own that the watch ends at its time,
/// as it does any other, so that a backend that doesn't answer them is given up. The watch knows the connection before
/// them, so that a stop cuts it off there too. No call is on it yet.
void ConnectionPool::Settle(size_t position, const std::string& statements) {
    soci::session& sql = sessions[position];
    PGconn* const connection = static_cast<soci::postgresql_session_backend*>(sql.get_backend())->conn_;
    LogNotices(connection);
    watch.Know(position, connection);
    watch.Begin(position, Clock::now() + CallTime);
    try {
        sql << statements;
    } catch (const soci::soci_error&) {
        if (watch.End(position).wasOver) throw TimedOut();
        throw;
    }
    watch.End(position);
}

}  // namespace Brennik::Server
