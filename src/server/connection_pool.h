#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <soci/soci.h>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/call_watch.h"
#include "server/prepared.h"
#include "server/sqlite_writer.h"

namespace Brennik::Server {

/// The store's connections for writes and single reads, in SQLite or PostgreSQL, and threads of its own that make
/// their calls. An event loop awaits a free connection and the call's end without holding its thread, so that a
/// database that is busy, locked or stuck holds up no request that doesn't need it. Each call has its deadline, after
/// which it is ended. One that PostgreSQL dropped, or that was ended with its connection cut, is made again on another
/// thread of the pool's. While any connection is sound, requests go on on those, and only once every one is broken and
/// PostgreSQL can't be reached, a request that needs it fails at once.
class ConnectionPool {
public:
    static constexpr size_t ConnectionCount = 8;
    /// Writes hold at most so many of them at once, so that reads never wait behind writes that wait for a lock:
    /// SQLite's one writer, and all but two of PostgreSQL's.
    static constexpr size_t SqliteWriteCount = 1;
    static constexpr size_t PostgresWriteCount = ConnectionCount - 2;
    /// For a request to wait for connections when all are busy, in all of its calls together.
    static constexpr std::chrono::steady_clock::duration LeaseTime = std::chrono::seconds(5);

    /// A statement on that connection, with the statements prepared on it when it asks for them.
    using Work = SqliteWriter::Work;

    /// The path of an SQLite file, or the keywords of a PostgreSQL address. Throws when it can't connect.
    ConnectionPool(bool isSqlite, const std::string& database);
    ~ConnectionPool();

    /// Fails when no connection is free by `waitUntil`, when the call doesn't end within its time, and when the
    /// request that awaits it runs out of time. SQLite's writes wait for its one writer until `waitUntil`, which takes
    /// all that wait at its turn into one transaction, and its reads, which wait for nothing, are made on the loop. A
    /// write to PostgreSQL that was cut off is ended in the database before this fails, so that it can't land later.
    boost::asio::awaitable<void> Run(Work work, bool isWrite, std::chrono::steady_clock::time_point waitUntil);
    /// The same, off the event loops and with no deadline for PostgreSQL, as an index of a million players may take a
    /// while: for the store's own start and for an operator's tools.
    void RunNow(const Work& work);
    /// From now on it makes dropped connections again.
    void StartMending();
    /// From any thread, at once, as the server stops: the calls under way end, their connections cut, and every call
    /// that waits or comes fails. Nothing waits for the database, which may still run a write that was cut off, but
    /// never over a write answered after it.
    void Stop();
    /// Stops, and waits for what its threads still do, such as a connection that is being made, which gives up within
    /// its time. None of them then hands anything to an event loop.
    void Close();

    bool IsSqlite() const { return isSqlite; }

    /// For tests: runs on the pool's thread that is to make a call, once the call was handed its connection and
    /// before it begins.
    std::function<void()> onHanded;

private:
    struct Call;

    void Open(size_t position, const std::string& database);
    std::exception_ptr RunOn(size_t position, const Work& work, bool isWrite);
    std::unique_lock<std::timed_mutex> TakeTurn(size_t position);
    bool IsLostOn(soci::session& sql, const soci::soci_error& error) const;
    void EndBackend(int process) const;
    size_t TakeNow();
    std::optional<size_t> TakeFree(bool isWrite);
    void BreakDropped();
    void GiveBack(size_t position, bool isLost);
    void HandOut();
    bool GiveUp(const std::shared_ptr<Call>& call, std::exception_ptr error);
    void Expire(const std::shared_ptr<Call>& call);
    void Break(size_t position);
    bool IsAway() const;
    std::exception_ptr WhyAway() const;
    void FailWaiters();
    bool Reconnect(size_t position);
    void Settle(size_t position, const std::string& statements);
    void Mend(std::stop_token stop);

    bool isSqlite;
    std::string address;  // PostgreSQL's, for a connection of its own that ends a stuck backend
    size_t writeCount = isSqlite ? SqliteWriteCount : PostgresWriteCount;
    std::array<soci::session, ConnectionCount> sessions;
    std::array<std::unique_ptr<Prepared>, ConnectionCount> prepared;
    /// What SQLite's busy handler of each connection asks about.
    std::array<std::pair<CallWatch*, size_t>, ConnectionCount> busyWatches;
    std::timed_mutex writing;          // SQLite's, one at a time
    std::atomic<int> turnsWanted = 0;  // by statements off the event loops

    std::unique_ptr<SqliteWriter> writer;  // SQLite's, for the writes of requests
    CallWatch watch{ConnectionCount, !isSqlite};

    std::mutex lock;  // of what follows
    /// Each connection is in one of these, or held by the one call on it.
    std::vector<size_t> free;
    std::vector<size_t> broken;  // in the order that they broke; the first is being made again
    std::array<bool, ConnectionCount> isHeldByWrite{};
    size_t heldByWrites = 0;
    std::deque<std::shared_ptr<Call>> waiters;  // for a connection, the longest waiting first
    bool isRefused = false;                     // the last attempt to connect again failed
    std::atomic<bool> isStopped = false;
    std::condition_variable freed;
    std::condition_variable_any mending;

    boost::asio::thread_pool threads{ConnectionCount};
    std::jthread mender;  // last, so that it stops first
};

}  // namespace Brennik::Server
