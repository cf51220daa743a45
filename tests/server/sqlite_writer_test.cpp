#include "server/sqlite_writer.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "engine/core/files.h"
#include "server/exchange.h"
#include "server/failure.h"

namespace Brennik {
namespace {

namespace asio = boost::asio;
using Server::SqliteWriter;
using Work = SqliteWriter::Work;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const Work Refused = [](soci::session&, const auto&) {
    throw Server::Refusal(Server::Refusal::Forbidden, "that would leave no valid player record");
};

/// As on a disk that is full, SQLite makes the file no larger for the write, and ends the whole transaction.
const Work Full = [](soci::session& sql, const auto&) {
    long long pages = 0;
    sql << "PRAGMA page_count", soci::into(pages);
    sql << "PRAGMA max_page_count = " << pages, soci::into(pages);
    try {
        sql << "INSERT INTO bulk VALUES (zeroblob(1000000))";
    } catch (...) {
        sql << "PRAGMA max_page_count = 2147483647", soci::into(pages);
        throw;
    }
};

/// A writer of a file of its own, whose writes a test sends from one loop as a server's thread would.
class ServerSqliteWriter : public testing::Test {
protected:
    ServerSqliteWriter() {
        soci::session sql("sqlite3", "db=\"" + file + "\"");
        sql << "CREATE TABLE kept (id INTEGER PRIMARY KEY)";
        sql << "CREATE TABLE bulk (data BLOB)";
        writer = std::make_unique<SqliteWriter>(file, threads, writing, turnsWanted);
    }

    static Work Insert(int id) {
        return [id](soci::session& sql, const auto&) { sql << "INSERT INTO kept VALUES (:id)", soci::use(id); };
    }

    /// Sends the writes together into one transaction, behind a first one that holds the writer until they are all
    /// queued. Gives the reason that each failed for, or "".
    std::vector<std::string> WriteTogether(const std::vector<Work>& works) {
        loop.restart();
        std::vector<std::string> failures(works.size());
        late = std::make_unique<asio::cancellation_signal[]>(works.size());
        std::latch queued(1);
        const Work holder = [&](soci::session&, const auto&) {
            asio::post(loop, [&] {
                const Clock::time_point waitUntil = Clock::now() + 5s;
                for (size_t i = 0; i < works.size(); ++i) {
                    asio::co_spawn(
                        loop, writer->Queue(works[i], waitUntil),
                        asio::bind_cancellation_slot(late[i].slot(), [&failures, i](std::exception_ptr error) {
                            failures[i] = error ? Server::Failure::Of(error).Logged() : "";
                        }));
                }
                asio::post(loop, [&] { queued.count_down(); });
            });
            queued.wait();
        };
        asio::co_spawn(loop, writer->Queue(holder, Clock::now() + 5s), asio::detached);
        loop.run();
        return failures;
    }

    /// As another process sees them.
    std::set<int> Kept() const {
        soci::session other("sqlite3", "db=\"" + file + "\"");
        std::vector<int> ids(100);
        other << "SELECT id FROM kept", soci::into(ids);
        return {ids.begin(), ids.end()};
    }

    asio::io_context loop;  // first, as the writer's threads hand it the ends of its writes until they stop
    const TemporaryFolder folder;
    const std::string file = (folder.GetPath() / "kept.sqlite").string();
    std::timed_mutex writing;
    std::atomic<int> turnsWanted = 0;
    /// Of the requests of the writes in hand, which a test may end.
    std::unique_ptr<asio::cancellation_signal[]> late;
    std::unique_ptr<SqliteWriter> writer;
    asio::thread_pool threads{2};  // last, so that the writer's work has ended before it goes
};

TEST_F(ServerSqliteWriter, AWriteThatFailedAloneKeepsItsReasonWhenTheTransactionFailsAfterIt) {
    const std::string full = Server::Failure::Of(Server::Failure::Kind::DiskFull).Logged();
    EXPECT_EQ(WriteTogether({Insert(1), Refused, Full, Insert(2)}),
              (std::vector<std::string>{full, "that would leave no valid player record", full, full}));
    EXPECT_EQ(Kept(), std::set<int>{});
}

TEST_F(ServerSqliteWriter, ATransactionThatAnExpiredWriteEndsWritesAgainOnlyThoseThatDidntFailAlone) {
    // Refused the first time that it runs, and written on any other.
    int runs = 0;
    const Work refusedOnce = [&](soci::session& sql, const auto& prepared) {
        if (++runs == 1) Refused(sql, prepared);
        Insert(0)(sql, prepared);
    };
    // Ends the request of the write before it while their transaction is in hand.
    bool hasEnded = false;
    const Work endingTheOneBefore = [&](soci::session& sql, const auto& prepared) {
        if (!std::exchange(hasEnded, true)) {
            std::latch ended(1);
            asio::post(loop, [&] {
                late[1].emit(asio::cancellation_type::terminal);
                ended.count_down();
            });
            ended.wait();
        }
        Insert(2)(sql, prepared);
    };
    EXPECT_EQ(WriteTogether({refusedOnce, Insert(1), endingTheOneBefore}),
              (std::vector<std::string>{"that would leave no valid player record",
                                        Server::Failure::Of(Server::Failure::Kind::TimedOut).Logged(), ""}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Kept(), std::set<int>{2});
}

}  // namespace
}  // namespace Brennik
