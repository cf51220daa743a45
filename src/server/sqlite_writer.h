#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <soci/soci.h>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/prepared.h"

namespace Brennik::Server {

/// SQLite takes as much of it as it is built to allow.
constexpr long long MappedBytes = 1ll << 40;
/// For the store's own start and an operator's tool to wait while another process writes in SQLite.
constexpr std::chrono::steady_clock::duration LongBusyTime = std::chrono::seconds(10);

/// SQLite's one writer of the requests' writes, on a connection of its own, apart from those of the reads, so that it
/// never waits behind them for one. It takes every write that waits at its turn into one transaction, each in a
/// savepoint of its own, and flushes them to disk with one commit.
class SqliteWriter {
public:
    /// A statement on the writer's connection, with the statements prepared on it when it asks for them.
    using Work = std::function<void(soci::session&, const std::function<Prepared&()>& prepared)>;

    /// Its transactions run on those threads, and take `writing` for each, which an operator's statement takes too,
    /// after those that want it (`turnsWanted`) have had it.
    SqliteWriter(const std::string& file, boost::asio::thread_pool& threads, std::timed_mutex& writing,
                 const std::atomic<int>& turnsWanted);
    ~SqliteWriter();

    /// Waits for the writer until `waitUntil`, and fails when the request that awaits it runs out of time.
    boost::asio::awaitable<void> Queue(const Work& work, std::chrono::steady_clock::time_point waitUntil);
    /// From any thread, at once, as the server stops: the writes that wait fail, as does every write from now on, and
    /// the transaction in hand waits no longer for another process's lock.
    void Stop();

private:
    struct QueuedWrite;
    using Batch = std::vector<std::shared_ptr<QueuedWrite>>;

    void ExpireWrite(const std::shared_ptr<QueuedWrite>& write, bool isCancelled);
    void WriteBatches();
    bool WriteBatch();
    void Commit(const Batch& batch);
    static int WaitForTheWriteLock(void* writer, int attempts);

    boost::asio::thread_pool& threads;
    std::timed_mutex& writing;  // one at a time
    const std::atomic<int>& turnsWanted;

    soci::session writer;
    std::unique_ptr<Prepared> writerPrepared;
    std::mutex writesLock;                            // of what follows
    std::deque<std::shared_ptr<QueuedWrite>> writes;  // that wait for the writer
    bool isWriterRunning = false;
    /// Until when the transaction in hand may wait for another process's lock; before it is begun, for as long as
    /// writes wait.
    std::chrono::steady_clock::time_point batchUntil;
    bool isLockedOut = false;  // the transaction's begin waits for another process
    bool isStopped = false;
};

}  // namespace Brennik::Server
