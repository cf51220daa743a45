#include "server/store.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <deque>
#include <set>
#include <thread>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "engine/core/files.h"
#include "engine/core/node.h"
#include "engine/core/strings.h"
#include "server/call_watch.h"
#include "server/connection_pool.h"
#include "server/failure.h"
#include "server/failure_log.h"
#include "server/postgres.h"
#include "support/postgres_process.h"

namespace Brennik {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

/// Runs a call of the store to its end on the tests' loop, as the server's threads would. The loop outlives every
/// store, whose threads may still be handing it the end of a call when its last handler has run.
template <class Result>
Result Wait(boost::asio::awaitable<Result> call) {
    static boost::asio::io_context loop;
    loop.restart();
    std::future<Result> result = boost::asio::co_spawn(loop, std::move(call), boost::asio::use_future);
    loop.run();
    return result.get();
}

/// A change that adds one to the count of the record that it finds.
Server::Store::Written AddOne(const std::optional<std::string>& found) {
    const int count = ParseJson(found.value_or("{}")).value()["count"].AsInt();
    return Server::Store::Written{fmt::format(R"({{"count":{}}})", count + 1)};
}

TEST(ServerStore, AnOptOutThatComesWhileAPlayersEventsAreStoredLeavesNoneOfThemBehind) {
    const TemporaryFolder folder;
    const std::string database = "sqlite:" + (folder.GetPath() / "players.sqlite").string();
    Server::Store store(database);
    // Each player's game reports events as fast as it can while the player opts out on another connection, so that
    // the opt-out lands between an event's check and its insert again and again.
    constexpr int players = 24;
    std::vector<std::thread> threads;
    for (int player = 0; player < players; ++player) {
        const std::string id = "player" + std::to_string(player);
        threads.emplace_back([&store, id] {
            std::atomic<bool> optedOut = false;
            std::thread reporter([&] {
                for (int event = 0; event < 40 || !optedOut; ++event) {
                    Wait(store.AddEvent(id, "player_rank", R"({"rank":3})"));
                }
                for (int event = 0; event < 5; ++event) Wait(store.AddEvent(id, "player_rank", R"({"rank":3})"));
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Wait(store.OptOut(id));
            optedOut = true;
            reporter.join();
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int player = 0; player < players; ++player)
        EXPECT_TRUE(Wait(store.HasOptedOut("player" + std::to_string(player))));
    EXPECT_EQ(store.Execute("SELECT count(*) FROM events"), 0);
}

TEST(ServerStore, AnSqlitePathIsTakenWholeOrRefused) {
    const TemporaryFolder folder;
    const std::filesystem::path odd = folder.GetPath() / "b c=d 'e' timeout=0 synchronous=OFF";
    {
        Server::Store store("sqlite:" + odd.string());
    }
    EXPECT_TRUE(std::filesystem::exists(odd));
    // SOCI's options can't hold a quote, which would end the path and add options of its own.
    EXPECT_THROW(Server::Store("sqlite:" + (folder.GetPath() / "a\" timeout=0 x=\"").string()), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(folder.GetPath() / "a"));
}

TEST(ServerStore, ReadsDoNotWaitBehindWritesThatWaitForALock) {
    const struct {
        bool isPostgres;
        int writers;
    } cases[] = {{false, 8}, {false, 64}, {true, 8}, {true, 64}};
    for (const auto& [isPostgres, writers] : cases) {
        SCOPED_TRACE(fmt::format("{} writers in {}", writers, isPostgres ? "PostgreSQL" : "SQLite"));
        if (isPostgres && !PostgresProcess::IsInstalled()) continue;
        const TemporaryFolder folder;
        const std::string file = (folder.GetPath() / "players.sqlite").string();
        const std::unique_ptr<PostgresProcess> postgres = isPostgres ? std::make_unique<PostgresProcess>() : nullptr;
        // Before the store, whose threads may still be handing it the end of a call when its last handler has run.
        boost::asio::io_context loop;
        Server::Store store(isPostgres ? postgres->Address() : "sqlite:" + file);
        Wait(store.SetPlayer("read", 1, "{}"));

        // As a backup, an operator's shell or a migration would.
        std::optional<soci::session> sqlite;
        std::optional<PostgresSession> locking;
        if (isPostgres) {
            locking.emplace(postgres->Address());
            locking->Send("BEGIN; LOCK TABLE players IN EXCLUSIVE MODE");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else {
            sqlite.emplace("sqlite3", "db=\"" + file + "\"");
            *sqlite << "BEGIN EXCLUSIVE";
        }
        const std::string record = "{}";
        std::vector<std::string> ids;
        for (int i = 0; i < writers; ++i) ids.push_back(fmt::format("writer{}", i));
        int ended = 0;
        int written = 0;
        for (const std::string& id : ids) {
            boost::asio::co_spawn(loop, store.SetPlayer(id, 1, record), [&](std::exception_ptr error) {
                ++ended;
                written += !error;
            });
        }
        loop.run_for(std::chrono::milliseconds(300));
        const std::string reader = "read";
        std::optional<std::string> read;
        int endedBeforeRead = -1;
        boost::asio::co_spawn(loop, store.GetRecord(Server::Collection::Players, reader),
                              [&](std::exception_ptr error, std::optional<std::string> found) {
                                  if (!error) read = found;
                                  endedBeforeRead = ended;
                                  if (sqlite) *sqlite << "COMMIT";
                                  locking.reset();
                              });
        loop.run();
        EXPECT_EQ(read, "{}");
        EXPECT_EQ(endedBeforeRead, 0);
        EXPECT_EQ(written, writers);
    }
}

/// Where a test's store keeps its records: an SQLite file, or a PostgreSQL of its own.
struct Database {
    explicit Database(bool isPostgres) : postgres(isPostgres ? std::make_unique<PostgresProcess>() : nullptr) {}

    std::string Address() const {
        return postgres ? postgres->Address() : "sqlite:" + (folder.GetPath() / "players.sqlite").string();
    }
    /// As the store's tables were made before their writes kept their order, or by an operator's hand.
    void Make(const std::vector<std::string>& statements) const {
        soci::session sql(postgres ? "postgresql" : "sqlite3",
                          postgres ? Server::KeywordsOf(postgres->Address())
                                   : "db=\"" + (folder.GetPath() / "players.sqlite").string() + "\"");
        for (const std::string& statement : statements) sql << statement;
    }

    TemporaryFolder folder;
    std::unique_ptr<PostgresProcess> postgres;
};

/// Each database once, PostgreSQL only where it is installed.
std::vector<bool> Databases() { return PostgresProcess::IsInstalled() ? std::vector{false, true} : std::vector{false}; }

TEST(ServerStore, AnOldDatabaseGainsTheOrderAndEachWriteLandsOverTheOneBeforeWhateverTheClocks) {
    for (const bool isPostgres : Databases()) {
        SCOPED_TRACE(isPostgres ? "PostgreSQL" : "SQLite");
        const Database database(isPostgres);
        // Tables without the order, and a record that a server whose clock was an hour ahead left with its
        // microseconds, as the order once was.
        const long long hourAhead = (std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(1)) /
                                    std::chrono::microseconds(1);
        database.Make({
            "CREATE TABLE users (id TEXT PRIMARY KEY, record TEXT NOT NULL)",
            R"(INSERT INTO users VALUES ('kept', '{"old":1}'))",
            "CREATE TABLE players (id TEXT PRIMARY KEY, rating INTEGER NOT NULL, record TEXT NOT NULL, "
            "arrival BIGINT NOT NULL DEFAULT 0)",
            fmt::format(R"(INSERT INTO players VALUES ('ahead', 5, '{{"old":1}}', {}))", hourAhead),
        });
        // Two stores on one database, as two servers.
        Server::Store store(database.Address());
        Server::Store other(database.Address());
        EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Users, "kept")), R"({"old":1})");
        for (int i = 0; i < 6; ++i) {
            Server::Store& writer = i % 2 ? other : store;
            const std::string record = fmt::format(R"({{"write":{}}})", i);
            Wait(writer.SetPlayer("ahead", i, record));
            Wait(writer.SetUser("kept", record));
            Wait(writer.SetPlayer("new", i, record));
            for (const auto& [collection, id] :
                 {std::pair(Server::Collection::Players, "ahead"), std::pair(Server::Collection::Users, "kept"),
                  std::pair(Server::Collection::Players, "new")}) {
                EXPECT_EQ(Wait(store.GetRecord(collection, id)), record) << i << " " << id;
            }
            EXPECT_EQ(store.Execute("SELECT rating FROM players WHERE id = 'ahead'"), i);
        }
        EXPECT_EQ(store.Execute("SELECT arrival FROM players WHERE id = 'ahead'"), hourAhead + 6);
        EXPECT_EQ(store.Execute("SELECT arrival FROM players WHERE id = 'new'"), 6);
        // A second start finds the column there.
        Server::Store again(database.Address());
        EXPECT_EQ(again.Execute(isPostgres ? "SELECT count(*) FROM information_schema.columns WHERE "
                                             "table_name = 'users' AND column_name = 'arrival'"
                                           : "SELECT count(*) FROM pragma_table_info('users') WHERE name = 'arrival'"),
                  1);
    }
}

TEST(ServerStore, AStartThatCantAddTheColumnOfTheOrderStopsAndSaysWhy) {
    for (const bool isPostgres : Databases()) {
        SCOPED_TRACE(isPostgres ? "PostgreSQL" : "SQLite");
        const Database database(isPostgres);
        // A view where the table of users would be, which no column can be added to.
        database.Make({R"(CREATE VIEW users AS SELECT 'own' AS id, '{}' AS record)"});
        std::string reason;
        try {
            Server::Store store(database.Address());
        } catch (const std::exception& error) {
            reason = error.what();
        }
        EXPECT_TRUE(reason.starts_with("can't add the column arrival")) << reason;
        EXPECT_NE(reason.find("users"), std::string::npos) << reason;
    }
}

TEST(ServerStore, WritesIntoOneRecordAtOnceFromTwoStoresAllLandAndChangesAreEachMadeOnce) {
    for (const bool isPostgres : Databases()) {
        SCOPED_TRACE(isPostgres ? "PostgreSQL" : "SQLite");
        const Database database(isPostgres);
        constexpr int Threads = 4;   // of each store
        constexpr int Changes = 25;  // of each thread
        // A loop for each thread, as each of the server's threads has, made before the stores, whose threads may
        // still be handing it the end of a call when its last handler has run.
        std::array<boost::asio::io_context, 2 * Threads> loops;
        Server::Store first(database.Address());
        Server::Store second(database.Address());
        // Named, as each call is started after the statement that makes it.
        const std::string id = "counted";
        Wait(first.SetUser(id, R"({"count":0})"));
        // And whole records, which each thread writes over one another's into one more record.
        const std::string whole = "whole";
        // Each change adds one to the count that it finds. A change waits for the one before it to end, so none is
        // made again on a record that another left meanwhile.
        std::atomic<int> made = 0;
        const Server::Store::Change addOne = [&](const std::optional<std::string>& found) {
            ++made;
            return AddOne(found);
        };
        std::atomic<int> failed = 0;
        {
            std::vector<std::jthread> threads;
            for (int i = 0; i < 2 * Threads; ++i) {
                Server::Store& store = i % 2 ? second : first;
                threads.emplace_back([&, i, &loop = loops[i]] {
                    const std::string record = fmt::format(R"({{"by":{}}})", i);
                    for (int change = 0; change < Changes; ++change) {
                        boost::asio::co_spawn(loop, store.ChangeRecord(Server::Collection::Users, id, addOne),
                                              [&](std::exception_ptr error) { failed += error != nullptr; });
                        boost::asio::co_spawn(loop, store.SetPlayer(whole, i, record),
                                              [&](std::exception_ptr error) { failed += error != nullptr; });
                        loop.run();
                        loop.restart();
                    }
                });
            }
        }
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(made, 2 * Threads * Changes);
        EXPECT_EQ(Wait(first.GetRecord(Server::Collection::Users, id)),
                  fmt::format(R"({{"count":{}}})", 2 * Threads * Changes));
        EXPECT_EQ(first.Execute("SELECT arrival FROM players WHERE id = 'whole'"), 2 * Threads * Changes);
        const long long last = first.Execute("SELECT rating FROM players WHERE id = 'whole'");
        EXPECT_EQ(Wait(first.GetRecord(Server::Collection::Players, whole)), fmt::format(R"({{"by":{}}})", last));
    }
}

/// What the calls on a test's loop refer to, kept until they have ended.
struct Kept {
    const Server::Store::Change& Change(Server::Store::Change change) {
        return changes.emplace_back(std::move(change));
    }
    const std::string& Record(std::string record) { return records.emplace_back(std::move(record)); }

    std::deque<Server::Store::Change> changes;
    std::deque<std::string> records;
};

TEST(ServerStore, WritesOfOneRecordThatWaitedGoTogetherAndEachAnsweredOneLandsOnce) {
    for (const bool isPostgres : Databases()) {
        SCOPED_TRACE(isPostgres ? "PostgreSQL" : "SQLite");
        const Database database(isPostgres);
        constexpr int Threads = 4;  // of each store
        constexpr int Rounds = 20;  // of each thread
        // Before the stores, whose threads may still be handing them the end of a call when its last handler has run.
        std::array<boost::asio::io_context, 2 * Threads> loops;
        Server::Store first(database.Address());
        Server::Store second(database.Address());
        const std::string id = "mixed";
        Wait(first.SetUser(id, R"({"log":"start"})"));
        if (isPostgres) {
            // Counts the writes that reach the record's row.
            first.Execute("CREATE TABLE row_writes (count BIGINT NOT NULL)");
            first.Execute("INSERT INTO row_writes VALUES (0)");
            first.Execute(
                "CREATE FUNCTION count_row_write() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN UPDATE row_writes SET count = count + 1; RETURN NEW; END $$");
            first.Execute(
                "CREATE TRIGGER counted AFTER UPDATE ON users FOR EACH ROW EXECUTE FUNCTION count_row_write()");
        }
        // The record tells the writes that made it since the last whole one: a path write adds its tag to what it
        // finds, a whole write starts it anew.
        const auto logOf = [](const std::optional<std::string>& found) {
            return ParseJson(found.value_or(R"({"log":""})")).value()["log"].AsText();
        };
        const auto add = [&](const std::string& tag) -> Server::Store::Change {
            return [&logOf, tag](const std::optional<std::string>& found) {
                return Server::Store::Written{fmt::format(R"({{"log":"{} {}"}})", logOf(found), tag)};
            };
        };
        const Server::Store::Change refuse = [](const std::optional<std::string>&) -> Server::Store::Written {
            throw Server::Refusal(Server::Refusal::Forbidden, "refused");
        };
        std::atomic<int> answered = 1;  // with the first
        std::atomic<int> failed = 0;
        std::atomic<int> refusedRight = 0;
        const auto count = [&](std::exception_ptr error) {
            if (!error) return void(++answered);
            ++failed;
        };
        const auto countRefusal = [&](std::exception_ptr error) {
            try {
                if (error) std::rethrow_exception(error);
            } catch (const Server::Refusal& refusal) {
                refusedRight += refusal.status == Server::Refusal::Forbidden;
            } catch (...) {
            }
        };
        std::atomic<int> lateMade = 0;
        std::exception_ptr lateError;
        {
            // Another client holds the record while writes of both stores come, so that they wait in each store,
            // among them a refusal and one whose request runs out of time meanwhile.
            std::optional<PostgresSession> locking;
            std::optional<soci::session> sqliteLock;
            if (isPostgres) {
                locking.emplace(database.postgres->Address());
                // Until the row is held, and then on.
                locking->Select("BEGIN; SELECT id FROM users WHERE id = 'mixed' FOR UPDATE");
            } else {
                sqliteLock.emplace("sqlite3", "db=\"" + (database.folder.GetPath() / "players.sqlite").string() + "\"");
                *sqliteLock << "BEGIN IMMEDIATE";
            }
            boost::asio::io_context& loop = loops[0];
            Kept kept;
            boost::asio::co_spawn(loop, first.ChangeRecord(Server::Collection::Users, id, kept.Change(add("h0"))),
                                  count);
            boost::asio::co_spawn(loop, second.ChangeRecord(Server::Collection::Users, id, kept.Change(add("s0"))),
                                  count);
            loop.poll();
            if (isPostgres) {
                // Each store's first write waits for the row in the database, and the others wait in the store.
                PostgresSession watching(database.postgres->Address());
                while (watching.Select("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'") !=
                       std::vector<std::string>{"2"}) {
                }
            }
            boost::asio::cancellation_signal late;
            const Server::Store::Change lateChange = [&](const std::optional<std::string>& found) {
                ++lateMade;
                return add("late")(found);
            };
            boost::asio::co_spawn(
                loop, first.ChangeRecord(Server::Collection::Users, id, lateChange),
                boost::asio::bind_cancellation_slot(late.slot(), [&](std::exception_ptr error) { lateError = error; }));
            boost::asio::co_spawn(loop, first.ChangeRecord(Server::Collection::Users, id, kept.Change(add("h1"))),
                                  count);
            boost::asio::co_spawn(loop, first.ChangeRecord(Server::Collection::Users, id, refuse), countRefusal);
            boost::asio::co_spawn(loop, first.SetUser(id, kept.Record(R"({"log":"w0"})")), count);
            boost::asio::co_spawn(loop, first.ChangeRecord(Server::Collection::Users, id, kept.Change(add("h2"))),
                                  count);
            boost::asio::co_spawn(loop, second.SetUser(id, kept.Record(R"({"log":"w1"})")), count);
            boost::asio::co_spawn(loop, second.ChangeRecord(Server::Collection::Users, id, kept.Change(add("s1"))),
                                  count);
            loop.poll();
            late.emit(boost::asio::cancellation_type::terminal);
            loop.poll();
            if (isPostgres) {
                locking.reset();
            } else {
                *sqliteLock << "ROLLBACK";
            }
            loop.run();
            loop.restart();
        }
        EXPECT_NE(lateError, nullptr);
        EXPECT_EQ(refusedRight, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(answered, 8);
        EXPECT_EQ(first.Execute("SELECT arrival FROM users WHERE id = 'mixed'"), answered);
        const std::string held = logOf(Wait(first.GetRecord(Server::Collection::Users, id)));
        EXPECT_EQ(held.find("late"), std::string::npos) << held;
        EXPECT_EQ(lateMade, 0);  // it left the queue before its turn
        if (isPostgres) {
            // Each store's first write went alone, and those that waited behind it went as one.
            EXPECT_EQ(first.Execute("SELECT count FROM row_writes"), 4);
            first.Execute("DROP TRIGGER counted ON users");
        }

        // Then both stores write the record at once, path and whole writes, with a refusal among them.
        {
            std::vector<std::jthread> threads;
            for (int i = 0; i < 2 * Threads; ++i) {
                Server::Store& store = i % 2 ? second : first;
                threads.emplace_back([&, i, &loop = loops[i]] {
                    Kept kept;
                    for (int round = 0; round < Rounds; ++round) {
                        const std::string tag = fmt::format("t{}r{}", i, round);
                        boost::asio::co_spawn(
                            loop, store.ChangeRecord(Server::Collection::Users, id, kept.Change(add(tag))), count);
                        if (round % 4 == 0) {
                            boost::asio::co_spawn(
                                loop, store.SetUser(id, kept.Record(fmt::format(R"({{"log":"w{}"}})", tag))), count);
                        }
                        if (i == 3 && round == Rounds / 2) {
                            boost::asio::co_spawn(loop, store.ChangeRecord(Server::Collection::Users, id, refuse),
                                                  countRefusal);
                        }
                        boost::asio::co_spawn(
                            loop, store.ChangeRecord(Server::Collection::Users, id, kept.Change(add(tag + "b"))),
                            count);
                        loop.run();
                        loop.restart();
                    }
                });
            }
        }
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(refusedRight, 2);
        EXPECT_EQ(answered, 8 + 2 * Threads * Rounds * 2 + 2 * Threads * (Rounds / 4));
        // Each write answered landed, once: the order rose by one for each, and no tag is in the record twice.
        EXPECT_EQ(first.Execute("SELECT arrival FROM users WHERE id = 'mixed'"), answered);
        const std::vector<std::string> tags = Split(logOf(Wait(second.GetRecord(Server::Collection::Users, id))), ' ');
        EXPECT_EQ(std::set(tags.begin(), tags.end()).size(), tags.size());
        ASSERT_FALSE(tags.empty());
        EXPECT_TRUE(tags.front().starts_with("w")) << tags.front();
    }
}

TEST(ServerStore, AChangeIsMadeAgainOnTheRecordThatAWriteInBetweenLeftAndMayRefuseIt) {
    for (const bool isPostgres : Databases()) {
        SCOPED_TRACE(isPostgres ? "PostgreSQL" : "SQLite");
        const Database database(isPostgres);
        Server::Store store(database.Address());
        Server::Store other(database.Address());
        Wait(store.SetPlayer("own", 1, R"({"name":"a"})"));
        // A change holds the record that it read until it is written: SQLite's writer holds the file's write lock for
        // the whole of its turn, and PostgreSQL the record's row. So only a record that wasn't there can be made by
        // another write between a change's read and its write, and only in PostgreSQL.
        for (const bool isRefused : isPostgres ? std::vector{false, true} : std::vector<bool>{}) {
            SCOPED_TRACE(isRefused ? "refused on the second record" : "made on both");
            const std::string id = isRefused ? "refused" : "made";
            std::vector<std::string> seen;
            const Server::Store::Change change = [&](const std::optional<std::string>& found) {
                seen.push_back(found.value_or("none"));
                // Another server makes the record after this one found none.
                if (seen.size() == 1) {
                    other.Execute(fmt::format(R"(INSERT INTO players VALUES ('{}', 1, '{{"name":"b"}}', 1))", id));
                }
                if (isRefused && seen.size() > 1) throw Server::Refusal(Server::Refusal::Forbidden, "refused");
                return Server::Store::Written{
                    R"({"name":")" + found.value_or(R"({"name":"-"})").substr(9, 1) + R"(c"})", 2};
            };
            if (isRefused) {
                EXPECT_THROW(Wait(store.ChangeRecord(Server::Collection::Players, id, change)), Server::Refusal);
            } else {
                Wait(store.ChangeRecord(Server::Collection::Players, id, change));
            }
            ASSERT_EQ(seen.size(), 2);
            EXPECT_EQ(seen[1], R"({"name":"b"})");
            EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Players, id)),
                      isRefused ? R"({"name":"b"})" : R"({"name":"bc"})");
        }
        // A write of the whole record, which starts from the order that this store left, finds it moved by another.
        other.Execute(R"(UPDATE players SET record = '{"name":"d"}', arrival = arrival + 1 WHERE id = 'own')");
        Wait(store.SetPlayer("own", 3, R"({"name":"a"})"));
        EXPECT_EQ(Wait(other.GetRecord(Server::Collection::Players, "own")), R"({"name":"a"})");
        // A refused change leaves the record's row to the next write.
        EXPECT_THROW(Wait(store.ChangeRecord(Server::Collection::Players, "own",
                                             [](const std::optional<std::string>&) -> Server::Store::Written {
                                                 throw Server::Refusal(Server::Refusal::Forbidden, "refused");
                                             })),
                     Server::Refusal);
        Wait(other.SetPlayer("own", 4, R"({"name":"e"})"));
        EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Players, "own")), R"({"name":"e"})");
    }
}

TEST(ServerStore, WritesThatRanOutOfTimeWaitingForTheirRecordLeaveTheirConnectionsSound) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    const Database database(true);
    // Before the store, whose threads may still be handing it the end of a call when its last handler has run.
    boost::asio::io_context loop;
    Server::Store store(database.Address());
    const std::string id = "held";
    Wait(store.SetUser(id, R"({"count":0})"));
    const auto changeMany = [&](int changes) {
        int failed = 0;
        for (int i = 0; i < changes; ++i) {
            boost::asio::co_spawn(loop, store.ChangeRecord(Server::Collection::Users, id, AddOne),
                                  [&](std::exception_ptr error) { failed += error != nullptr; });
        }
        loop.run();
        loop.restart();
        return failed;
    };
    {
        // An operator's transaction holds the record's row, so that a change on each connection that writes may take
        // waits for it in a transaction of its own until PostgreSQL ends the statement.
        PostgresSession locking(database.postgres->Address());
        locking.Send("BEGIN; SELECT * FROM users WHERE id = 'held' FOR UPDATE");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int writes = int(Server::ConnectionPool::PostgresWriteCount);
        EXPECT_EQ(changeMany(writes), writes);
    }
    // Those connections, taken first as they were freed last, are outside a transaction again and serve.
    EXPECT_EQ(changeMany(16), 0);
    EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Users, id)), R"({"count":16})");
}

/// Stands between the store and PostgreSQL and passes on what each side sends, but for the first "ROLLBACK" sent as a
/// simple query once armed: that one it answers itself, as PostgreSQL answers a statement that a late cancel ended in
/// a transaction, which is left aborted. The client sends a simple query only once the answer before it is whole, so
/// the answer made up here cuts none of the database's.
class CancellingProxy {
public:
    explicit CancellingProxy(int databasePort)
        : proxy(databasePort, [this](size_t, int client, std::string_view message) {
              if (message[0] != 'Q' || message.substr(5) != "ROLLBACK\0"sv || !isArmed.exchange(false)) return false;
              PostgresProxy::Send(client,
                                  PostgresProxy::Message(
                                      'E', "SERROR\0VERROR\0C57014\0Mcanceling statement due to user request\0\0"sv));
              PostgresProxy::Send(client, PostgresProxy::Message('Z', "E"));
              ++cancelled;
              return true;
          }) {}

    std::string Address() const { return proxy.Address(); }
    void Arm() { isArmed = true; }
    /// The rollbacks answered as cancelled.
    int Cancelled() const { return cancelled; }

private:
    std::atomic<bool> isArmed = false;
    std::atomic<int> cancelled = 0;
    PostgresProxy proxy;  // last, so that it stops first
};

TEST(ServerStore, AFailedTransactionWhoseFirstRollbackACancelEndsLeavesItsConnectionSound) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    const Database database(true);
    CancellingProxy proxy(database.postgres->Port());
    Server::Store store(proxy.Address());
    Wait(store.SetUser("refusing", "{}"));
    database.Make({"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE 'refused'; END $$",
                   "CREATE TRIGGER refusing BEFORE UPDATE ON users FOR EACH ROW WHEN (OLD.id = 'refusing') "
                   "EXECUTE FUNCTION refuse()"});

    // The change fails in its transaction, and a cancel that came late ends the rollback that follows.
    proxy.Arm();
    EXPECT_ANY_THROW(
        Wait(store.ChangeRecord(Server::Collection::Users, "refusing", [](const std::optional<std::string>&) {
            return Server::Store::Written{R"({"changed":true})"};
        })));
    EXPECT_EQ(proxy.Cancelled(), 1);
    PostgresSession watching(database.postgres->Address());
    EXPECT_EQ(watching.Select("SELECT count(*) FROM pg_stat_activity WHERE state = 'idle in transaction (aborted)'"),
              std::vector{"0"s});
    // Its connection, taken first as it was freed last, is outside a transaction again and serves.
    for (int count = 0; count < 8; ++count) {
        EXPECT_NO_THROW(Wait(store.SetUser("after", fmt::format(R"({{"count":{}}})", count)))) << count;
    }
    EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Users, "after")), R"({"count":7})");
    EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Users, "refusing")), "{}");
}

TEST(ServerStore, AWriteThatWaitedForAnotherTransactionsLockLandsThoughTheDatabaseDefaultsToSerializable) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    const Database database(true);
    PostgresSession operating(database.postgres->Address());
    operating.Select(
        "ALTER DATABASE postgres SET default_transaction_isolation = 'serializable'; "
        "SELECT current_setting('server_version')");
    Server::Store store(database.Address());
    const std::string id = "held";
    Wait(store.SetUser(id, R"({"count":1})"));

    // Another server's transaction changes the record, and holds its row until the store's change waits for it.
    operating.Select(R"(BEGIN; UPDATE users SET record = '{"count":10}', arrival = arrival + 1 WHERE id = 'held' )"
                     "RETURNING arrival");
    std::string failure;
    std::jthread changing([&] {
        try {
            Wait(store.ChangeRecord(Server::Collection::Users, id, AddOne));
        } catch (const std::exception&) {
            failure = Server::Failure::Of(std::current_exception()).Logged();
        }
    });
    PostgresSession watching(database.postgres->Address());
    for (int look = 0; watching.Select("SELECT count(*) FROM pg_locks WHERE NOT granted") != std::vector{"1"s};
         ++look) {
        ASSERT_LT(look, 500) << "the change never waits for the row";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    operating.Select("COMMIT; SELECT 1");
    changing.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Wait(store.GetRecord(Server::Collection::Users, id)), R"({"count":11})");
}

TEST(ServerFailureLog, AReasonIsToldAFewTimesASecondWithoutTheValuesOfTheRequest) {
    const TemporaryFolder folder;
    Server::Store store("sqlite:" + (folder.GetPath() / "players.sqlite").string());
    Wait(store.AddAccount("first", "hash-of-a-secret"));
    std::string reason;
    try {
        Wait(store.AddAccount("second", "hash-of-a-secret"));
    } catch (const std::exception&) {
        reason = Server::Failure::Of(std::current_exception()).Logged();
    }
    EXPECT_TRUE(reason.starts_with("the database failed: ")) << reason;
    EXPECT_NE(reason.find("UNIQUE"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("hash-of-a-secret"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("INSERT"), std::string::npos) << reason;

    const std::unique_ptr<std::FILE, decltype(&std::fclose)> output(std::tmpfile(), std::fclose);
    Server::FailureLog log(output.get());
    const auto start = Server::FailureLog::Clock::now();
    for (int i = 0; i < 1000; ++i) log.Report(reason, start + std::chrono::microseconds(900 * i));
    log.Report("another reason", start);
    log.Report(reason, start + std::chrono::seconds(1));
    std::rewind(output.get());
    std::string told(4096, '\0');
    told.resize(std::fread(told.data(), 1, told.size(), output.get()));
    const std::vector<std::string> lines = Split(Trim(told), '\n');
    ASSERT_EQ(lines.size(), 5) << told;
    EXPECT_EQ(lines[3], "A request failed: another reason");
    EXPECT_TRUE(lines[4].ends_with("(and 997 more for it since it was last told)")) << lines[4];
}

TEST(ServerFailure, EachIsToldInTheWordsOfItsKindAndThrownAgainAsWhatItWas) {
    using Kind = Server::Failure::Kind;
    const auto made = [](auto error) { return std::make_exception_ptr(error); };
    const struct {
        std::exception_ptr error;
        Kind kind;
        std::string logged;  // of which the answer says what comes before the colon, if any
    } cases[] = {
        {made(Server::Refusal(Server::Refusal::Forbidden, "permission denied: a")), Kind::Refused,
         "permission denied: a"},
        {made(soci::sqlite3_soci_error("database is locked", SQLITE_BUSY)), Kind::Locked,
         "another process holds a lock on the database"},
        {made(soci::sqlite3_soci_error("database or disk is full", SQLITE_FULL)), Kind::DiskFull,
         "the database's disk is full"},
        {made(soci::sqlite3_soci_error("UNIQUE constraint failed: accounts.id\nwhile executing", SQLITE_CONSTRAINT)),
         Kind::Failed, "the database failed: UNIQUE constraint failed: accounts.id"},
        {made(soci::postgresql_soci_error("could not extend file \"base/5/1\": No space left on device", "53100")),
         Kind::DiskFull, "the database's disk is full: could not extend file \"base/5/1\": No space left on device"},
        {made(soci::postgresql_soci_error("canceling statement due to statement timeout", "57014")), Kind::TimedOut,
         "the database didn't answer in time: canceling statement due to statement timeout"},
        {made(soci::postgresql_soci_error("terminating connection due to administrator command", "57P01")), Kind::Lost,
         "the connection to the database was lost: terminating connection due to administrator command"},
        {made(soci::postgresql_soci_error("duplicate key value violates unique constraint", "23505")), Kind::Failed,
         "the database failed: duplicate key value violates unique constraint"},
        {made(Server::TimedOut(std::chrono::milliseconds(4210))), Kind::TimedOut,
         "the statement ran out of time after 4.2 s"},
        {made(Server::StoreFailure(Kind::Busy)), Kind::Busy, "every connection to the database is busy"},
        {made(Server::StoreFailure(Kind::KeptChanging)), Kind::KeptChanging,
         "other writes kept changing the record meanwhile"},
        {made(Server::StoreFailure(Kind::Away, "connection refused")), Kind::Away,
         "PostgreSQL can't be reached; it is tried again soon: connection refused"},
        {made(std::bad_alloc()), Kind::Failed, "the database failed: std::bad_alloc"},
        // A request whose time ran out between its calls, at its next wait.
        {made(boost::system::system_error(boost::asio::error::operation_aborted, "co_await")), Kind::TimedOut,
         "the database didn't answer in time"},
    };
    for (const auto& [error, kind, logged] : cases) {
        SCOPED_TRACE(logged);
        const Server::Failure failure = Server::Failure::Of(error);
        EXPECT_EQ(failure.kind, kind);
        EXPECT_EQ(failure.Logged(), logged);
        EXPECT_EQ(failure.reason, kind == Kind::Refused ? logged : logged.substr(0, logged.find(": ")));
        // As the loop that awaits the call throws it: a refusal with its status, and a lost connection as what its
        // query may go again for.
        const std::exception_ptr raised = failure.Raised();
        const Server::Failure again = Server::Failure::Of(raised);
        EXPECT_EQ(std::tie(again.kind, again.reason, again.detail, again.status),
                  std::tie(failure.kind, failure.reason, failure.detail, failure.status));
        try {
            std::rethrow_exception(raised);
        } catch (const Server::Refusal& refusal) {
            EXPECT_EQ(refusal.status, Server::Refusal::Forbidden);
        } catch (const Server::LostConnection&) {
            EXPECT_EQ(kind, Kind::Lost);
        } catch (const Server::TimedOut&) {
            EXPECT_EQ(kind, Kind::TimedOut);
        } catch (const Server::StoreFailure& known) {
            EXPECT_NE(known.failure.kind, Kind::Lost);
            EXPECT_NE(known.failure.kind, Kind::TimedOut);
        }
    }
}

TEST(ServerPostgresErrors, OnlyAnErrorThatEndsTheConnectionIsTakenForItsLoss) {
    const struct {
        const char* state;
        const char* severity;
        bool isLost;
    } cases[] = {
        {"08006", "FATAL", true},  {"08006", "ERROR", true},  {"08003", "ERROR", true},  {"08P01", "ERROR", true},
        {"53300", "FATAL", true},  {"28P01", "FATAL", true},  {"XX000", "PANIC", true},  {"57P01", "FATAL", true},
        {"57P02", "ERROR", true},  {"57014", "ERROR", false}, {"23505", "ERROR", false}, {"42P01", "ERROR", false},
        {"25006", "ERROR", false}, {"53100", "ERROR", false}, {"40P01", "ERROR", false},
    };
    for (const auto& [state, severity, isLost] : cases) {
        EXPECT_EQ(Server::IsLost(state, severity), isLost) << state << " " << severity;
    }
}

}  // namespace
}  // namespace Brennik
