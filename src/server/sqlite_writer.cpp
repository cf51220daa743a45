#include "server/sqlite_writer.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <thread>

#include <soci/sqlite3/soci-sqlite3.h>
#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/core/strings.h"
#include "server/failure.h"
#include "server/outcome.h"
#include "server/postgres.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
using soci::into;
using Clock = std::chrono::steady_clock;

/// The transaction in hand, if the database hasn't ended it already.
void RollBack(soci::session& sql) {
    if (sqlite_api::sqlite3_get_autocommit(static_cast<soci::sqlite3_session_backend*>(sql.get_backend())->conn_)) {
        return;
    }
    try {
        sql << "ROLLBACK";
    } catch (const soci::soci_error& error) {
        fmt::print(stderr, "Can't roll back a transaction of SQLite's writes: {}\n", Trim(error.what()));
    }
}

Failure LockedOut() { return {Failure::Kind::Locked, "another process holds the database's write lock"}; }

}  // namespace

/// A write to SQLite, from its request's loop to the writer and back.
struct SqliteWriter::QueuedWrite {
    enum class State {
        Queued,   // it waits for the writer
        Taken,    // into the transaction in hand
        Expired,  // its request ran out of time while it was taken, so the transaction may not be committed with it
        Sealed,   // in a transaction that is committed, so that it is answered after the commit whatever comes
    };

    const Work* work;
    std::shared_ptr<Outcome<>> done;
    asio::steady_timer timeout;
    State state = State::Queued;
    /// Of its own statements, which were then rolled back, or of its transaction. It is set before the write is
    /// answered, and only the writer's thread touches the exception that it was made of.
    std::optional<Failure> failure;
};

SqliteWriter::SqliteWriter(const std::string& file, asio::thread_pool& threads, std::timed_mutex& writing,
                           const std::atomic<int>& turnsWanted)
    : threads(threads), writing(writing), turnsWanted(turnsWanted) {
    writer.open("sqlite3", "db=\"" + file + "\" synchronous=FULL");
    sqlite_api::sqlite3* const connection = static_cast<soci::sqlite3_session_backend*>(writer.get_backend())->conn_;
    sqlite_api::sqlite3_busy_timeout(connection,
                                     int(std::chrono::duration_cast<std::chrono::milliseconds>(LongBusyTime).count()));
    long long mapped = 0;
    writer << "PRAGMA mmap_size = " << MappedBytes, into(mapped);
    sqlite_api::sqlite3_busy_handler(connection, WaitForTheWriteLock, this);
}

SqliteWriter::~SqliteWriter() = default;

/// SQLite flushes each commit to disk, which takes longer than most writes, so a commit holds every write that came
/// while the one before it was being made.
asio::awaitable<void> SqliteWriter::Queue(const Work& work, Clock::time_point waitUntil) {
    const asio::any_io_executor loop = co_await asio::this_coro::executor;
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr)>(
        [&](auto handler) {
            const auto write = std::make_shared<QueuedWrite>(&work, nullptr, asio::steady_timer(loop, waitUntil));
            write->done = Outcome<>::Make(std::move(handler), loop, [this, weak = std::weak_ptr(write)](auto&) {
                if (const auto kept = weak.lock()) ExpireWrite(kept, true);
            });
            bool isStarting = false;
            {
                const std::lock_guard locked(writesLock);
                if (isStopped) return write->done->Complete(Failure::Of(Failure::Kind::Lost));
                writes.push_back(write);
                isStarting = !std::exchange(isWriterRunning, true);
            }
            if (isStarting) asio::post(threads, [this] { WriteBatches(); });
            write->timeout.async_wait([this, write](boost::system::error_code error) {
                if (!error) ExpireWrite(write, false);
            });
        },
        asio::use_awaitable);
}

/// On the write's loop: its time to wait for the writer is over, or its request's time. One that was taken into the
/// transaction in hand is answered after it, and when its request's time is over, it is not committed.
void SqliteWriter::ExpireWrite(const std::shared_ptr<QueuedWrite>& write, bool isCancelled) {
    Failure failure;
    {
        const std::lock_guard locked(writesLock);
        if (write->state != QueuedWrite::State::Queued) {
            if (isCancelled && write->state == QueuedWrite::State::Taken) write->state = QueuedWrite::State::Expired;
            return;
        }
        std::erase(writes, write);
        failure = isLockedOut ? LockedOut() : Failure::Of(Failure::Kind::TimedOut);
    }
    write->timeout.cancel();
    write->done->Complete(std::move(failure));
}

void SqliteWriter::Stop() {
    std::deque<std::shared_ptr<QueuedWrite>> left;
    {
        const std::lock_guard locked(writesLock);
        isStopped = true;
        left.swap(writes);
    }
    // Its connection is closed for them, and none of them ran.
    for (const auto& write : left) {
        asio::post(write->timeout.get_executor(), [write] { write->timeout.cancel(); });
        write->done->Complete(Failure::Of(Failure::Kind::Lost));
    }
}

/// On a thread of the pool's, while writes wait.
void SqliteWriter::WriteBatches() {
    for (bool isMore = true; isMore;) {
        // An operator's statement that waits for its turn comes before the next transaction.
        while (turnsWanted > 0) std::this_thread::sleep_for(1ms);
        const std::lock_guard turn(writing);
        isMore = WriteBatch();
    }
}

/// Each write in a savepoint of its own, so that one that fails is rolled back alone and the others go on. Gives
/// whether any write may still wait.
bool SqliteWriter::WriteBatch() {
    soci::session& sql = writer;
    sqlite_api::sqlite3* const connection = static_cast<soci::sqlite3_session_backend*>(sql.get_backend())->conn_;
    {
        const std::lock_guard locked(writesLock);
        if (writes.empty()) return isWriterRunning = false;
        batchUntil = Clock::time_point::max();
    }
    std::optional<Failure> failure;
    bool isBusy = false;
    try {
        // Takes the write lock now, so that no statement of the transaction waits for it.
        sql << "BEGIN IMMEDIATE";
    } catch (const soci::soci_error&) {
        isBusy = sqlite_api::sqlite3_errcode(connection) == SQLITE_BUSY;
        failure = Failure::Of(std::current_exception());
    }
    Batch batch;
    {
        const std::lock_guard locked(writesLock);
        isLockedOut = false;
        // The last write that waited ran out of time meanwhile, and others may have come since.
        if (isBusy || (failure && writes.empty())) return true;
        batch.assign(writes.begin(), writes.end());
        writes.clear();
        for (const auto& write : batch) write->state = QueuedWrite::State::Taken;
        batchUntil = Clock::now() + CallTime;
    }
    if (!failure) {
        const auto statements = [&]() -> Prepared& {
            if (!writerPrepared) writerPrepared = std::make_unique<Prepared>(sql, true);
            return *writerPrepared;
        };
        for (const auto& write : batch) {
            try {
                sql << "SAVEPOINT write";
                (*write->work)(sql, statements);
                sql << "RELEASE write";
            } catch (...) {
                write->failure = Failure::Of(std::current_exception());
                try {
                    sql << "ROLLBACK TO write";
                    sql << "RELEASE write";
                } catch (const soci::soci_error&) {
                    failure = write->failure;  // what it left may not be undone but with the whole transaction
                }
            }
            // Some failures, as of the disk or of memory, end the whole transaction, and whatever came after would
            // then be committed alone.
            if (!failure && sqlite_api::sqlite3_get_autocommit(connection)) {
                failure = write->failure ? write->failure
                                         : Failure::Of(Failure::Kind::Failed, "the database ended a transaction");
            }
            if (failure) break;
        }
    }
    if (failure) {
        // One that failed on its own was rolled back for its own reason, whatever came after.
        for (const auto& write : batch) {
            if (!write->failure) write->failure = failure;
        }
        RollBack(sql);
    } else {
        Commit(batch);
    }
    {
        // Those to be written again may already have run out of time in the queue.
        const std::lock_guard locked(writesLock);
        std::erase_if(batch, [](const auto& write) { return write->state == QueuedWrite::State::Queued; });
    }
    for (const auto& write : batch) {
        asio::post(write->timeout.get_executor(), [write] { write->timeout.cancel(); });
        write->done->Complete(write->failure);
    }
    return true;
}

/// Once for all of them, so that they are on disk when they are answered. While a write's request ran out of time, the
/// others are rolled back with it and written again.
void SqliteWriter::Commit(const Batch& batch) {
    soci::session& sql = writer;
    bool isExpired = false;
    {
        const std::lock_guard locked(writesLock);
        isExpired =
            std::ranges::any_of(batch, [](const auto& write) { return write->state == QueuedWrite::State::Expired; });
        if (!isExpired) {
            for (const auto& write : batch) write->state = QueuedWrite::State::Sealed;
        }
    }
    if (isExpired) {
        RollBack(sql);
        const std::lock_guard locked(writesLock);
        for (const auto& write : batch | std::views::reverse) {
            if (write->state == QueuedWrite::State::Expired) {
                write->failure = Failure::Of(Failure::Kind::TimedOut);
            } else if (!write->failure) {
                write->state = QueuedWrite::State::Queued;
                writes.push_front(write);
            }
        }
        return;
    }
    try {
        sql << "COMMIT";
    } catch (const soci::soci_error&) {
        const Failure failure = Failure::Of(std::current_exception());
        for (const auto& write : batch) {
            if (!write->failure) write->failure = failure;
        }
        RollBack(sql);
    }
}

/// SQLite calls it on the writer's connection while another process holds the write lock.
int SqliteWriter::WaitForTheWriteLock(void* writer, int attempts) {
    auto& self = *static_cast<SqliteWriter*>(writer);
    {
        const std::lock_guard locked(self.writesLock);
        const bool isBegun = self.batchUntil != Clock::time_point::max();
        if (self.isStopped || (isBegun ? Clock::now() >= self.batchUntil : self.writes.empty())) return 0;
        self.isLockedOut = !isBegun;
    }
    std::this_thread::sleep_for(attempts < 10 ? 1ms : 5ms);
    return 1;
}

}  // namespace Brennik::Server
