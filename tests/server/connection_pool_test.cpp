#include "server/connection_pool.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <latch>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "server/call_watch.h"
#include "server/failure.h"
#include "server/failure_log.h"
#include "server/postgres.h"
#include "support/postgres_process.h"

namespace Brennik {
namespace {

using namespace std::chrono_literals;
using Server::ConnectionPool;
using Clock = std::chrono::steady_clock;
using soci::into;

/// The loop of the tests' calls. It outlives every pool, whose threads may still be handing it the end of a call when
/// its last handler has run.
boost::asio::io_context& Loop() {
    static boost::asio::io_context loop;
    return loop;
}

/// Loops for calls from several threads at once, as the server's, which outlive every pool too.
std::array<boost::asio::io_context, 4>& Loops() {
    static std::array<boost::asio::io_context, 4> loops;
    return loops;
}

/// What the log tells of the reason that a call failed for, or "".
std::string FailureOf(const std::exception_ptr& error) { return error ? Server::Failure::Of(error).Logged() : ""; }

struct Call {
    ConnectionPool::Work work;
    bool isWrite = true;
    std::function<void()> ended = {};  // on the loop, as the call's end reaches it
};

/// Runs these calls at once on the test's loop, as requests of one of the server's threads would, in their order, and
/// gives the reason that each failed for, or "" for those that didn't. Those in `cancelAfter` are cancelled then, as
/// the server does when a request's answer isn't there by its deadline.
std::vector<std::string> RunTogether(ConnectionPool& pool, const std::vector<Call>& calls,
                                     Clock::duration lease = ConnectionPool::LeaseTime,
                                     const std::map<size_t, Clock::duration>& cancelAfter = {}) {
    boost::asio::io_context& loop = Loop();
    loop.restart();
    std::vector<std::string> failures(calls.size());
    const Clock::time_point waitUntil = Clock::now() + lease;
    std::vector<boost::asio::cancellation_signal> late(calls.size());
    std::vector<std::unique_ptr<boost::asio::steady_timer>> timers;
    for (size_t i = 0; i < calls.size(); ++i) {
        boost::asio::co_spawn(
            loop, pool.Run(calls[i].work, calls[i].isWrite, waitUntil),
            boost::asio::bind_cancellation_slot(late[i].slot(), [&failures, &calls, i](std::exception_ptr error) {
                failures[i] = FailureOf(error);
                if (calls[i].ended) calls[i].ended();
            }));
        if (const auto found = cancelAfter.find(i); found != cancelAfter.end()) {
            timers.push_back(std::make_unique<boost::asio::steady_timer>(loop, found->second));
            timers.back()->async_wait([&late, i](boost::system::error_code error) {
                if (!error) late[i].emit(boost::asio::cancellation_type::terminal);
            });
        }
    }
    loop.run();
    return failures;
}

std::vector<std::string> RunTogether(ConnectionPool& pool, const std::vector<ConnectionPool::Work>& works,
                                     bool isWrite = true, Clock::duration lease = ConnectionPool::LeaseTime,
                                     const std::map<size_t, Clock::duration>& cancelAfter = {}) {
    std::vector<Call> calls;
    for (const ConnectionPool::Work& work : works) calls.push_back({work, isWrite});
    return RunTogether(pool, calls, lease, cancelAfter);
}

/// After a statement on it, which fails unless the connection serves.
int BackendOf(soci::session& sql) {
    sql << "SELECT 1";
    return PQbackendPID(static_cast<soci::postgresql_session_backend*>(sql.get_backend())->conn_);
}

/// What this process writes to stderr while it lives.
class CapturedErrors {
public:
    CapturedErrors() : kept(dup(STDERR_FILENO)) { dup2(fileno(file.get()), STDERR_FILENO); }
    CapturedErrors(const CapturedErrors&) = delete;
    ~CapturedErrors() { Restore(); }

    /// Once it is no longer captured.
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(file.get());
        for (int letter; (letter = std::fgetc(file.get())) != EOF;) text += char(letter);
        return text;
    }

private:
    void Restore() {
        if (kept < 0) return;
        dup2(kept, STDERR_FILENO);
        close(std::exchange(kept, -1));
    }

    std::unique_ptr<std::FILE, decltype(&std::fclose)> file{std::tmpfile(), std::fclose};
    int kept;
};

class ServerConnectionPool : public testing::Test {
protected:
    void SetUp() override {
        if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
        postgres = std::make_unique<PostgresProcess>();
    }

    std::unique_ptr<PostgresProcess> postgres;
};

TEST_F(ServerConnectionPool, EveryConnectionThatBreaksComesBackThoughAnotherBreaksWhileOneIsMadeAgain) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    PostgresSession operatorSession(postgres->Address());
    const std::vector<pid_t> first = operatorSession.OtherBackends();
    ASSERT_EQ(first.size(), ConnectionPool::ConnectionCount);
    const std::vector<ConnectionPool::Work> quick(ConnectionPool::ConnectionCount,
                                                  [](soci::session& sql, auto&) { BackendOf(sql); });
    // One breaks, as when an operator ends its backend.
    operatorSession.Select(fmt::format("SELECT pg_terminate_backend({}, 2000)", first[0]));
    {
        // While the postmaster is stopped, a new connection waits for it, so the one that broke takes a while to be
        // made again. Calls that take every connection find it broken, and meanwhile a call on another breaks it too.
        const Stopped postmaster(postgres->Postmaster());
        for (const std::string& failure : RunTogether(pool, quick, false)) EXPECT_EQ(failure, "");
        std::this_thread::sleep_for(200ms);
        const std::vector<std::string> failures = RunTogether(
            pool, {[](soci::session& sql, auto&) { sql << "SELECT pg_terminate_backend(pg_backend_pid())"; }});
        EXPECT_NE(failures[0], "");
        std::this_thread::sleep_for(200ms);
    }
    std::this_thread::sleep_for(500ms);

    // All of them serve at once, each on one backend of its own from its start to its end. Reads may take all.
    std::atomic<size_t> running = 0;
    std::mutex lock;
    std::set<int> backends;
    const ConnectionPool::Work together = [&](soci::session& sql, auto&) {
        const int backend = BackendOf(sql);
        ++running;
        for (const auto end = Clock::now() + 3s; running < ConnectionPool::ConnectionCount;) {
            if (Clock::now() > end) throw std::runtime_error(fmt::format("only {} at once", running.load()));
            std::this_thread::sleep_for(1ms);
        }
        if (BackendOf(sql) != backend) throw std::runtime_error("its connection was made again while in use");
        const std::lock_guard locked(lock);
        backends.insert(backend);
    };
    for (const std::string& failure :
         RunTogether(pool, std::vector<ConnectionPool::Work>(ConnectionPool::ConnectionCount, together), false)) {
        EXPECT_EQ(failure, "");
    }
    EXPECT_EQ(backends.size(), ConnectionPool::ConnectionCount);
    EXPECT_FALSE(backends.contains(first[0]));
    EXPECT_EQ(operatorSession.OtherBackends().size(), ConnectionPool::ConnectionCount);
}

TEST_F(ServerConnectionPool, RequestsGoOnOnTheSoundConnectionsWhileTheOthersCantBeMadeAgain) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    PostgresSession operatorSession(postgres->Address());
    const std::vector<pid_t> backends = operatorSession.OtherBackends();
    ASSERT_EQ(backends.size(), ConnectionPool::ConnectionCount);
    const auto end = [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            operatorSession.Select(fmt::format("SELECT pg_terminate_backend({})", backends[i]));
        }
        std::this_thread::sleep_for(200ms);
    };
    const std::vector<ConnectionPool::Work> quick(16, [](soci::session& sql, auto&) { BackendOf(sql); });
    {
        // While the postmaster is stopped, each attempt to make one of the six that ended again waits out its time
        // and fails, again and again.
        const Stopped postmaster(postgres->Postmaster());
        end(0, 6);
        for (const auto until = Clock::now() + 5s; Clock::now() < until;) {
            for (const bool isWrite : {false, true}) {
                for (const std::string& failure : RunTogether(pool, quick, isWrite)) {
                    ASSERT_EQ(failure, "") << (isWrite ? "a write" : "a read");
                }
            }
        }
        // Once none is sound, a request fails at once.
        end(6, ConnectionPool::ConnectionCount);
        const auto start = Clock::now();
        const std::vector<std::string> failures = RunTogether(pool, {quick[0]});
        EXPECT_LT(Clock::now() - start, 500ms);
        EXPECT_NE(failures[0].find("can't be reached"), std::string::npos) << failures[0];
    }
    bool isBack = false;
    for (int i = 0; i < 100 && !isBack; ++i, std::this_thread::sleep_for(100ms)) {
        isBack = RunTogether(pool, {quick[0]})[0].empty();
    }
    EXPECT_TRUE(isBack);
}

TEST_F(ServerConnectionPool, ConnectionsThatPostgresEndedWhileTheyWaitedBelowTheOthersAreMadeAgain) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    PostgresSession operatorSession(postgres->Address());
    const std::vector<ConnectionPool::Work> writes(16, [](soci::session& sql, auto&) { BackendOf(sql); });
    // The writes take turns on the six connections freed last, and the other two wait below them.
    for (int i = 0; i < 10; ++i) RunTogether(pool, writes);
    const std::vector<std::string> idle = operatorSession.Select(
        "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> "
        "pg_backend_pid() ORDER BY state_change LIMIT 2");
    for (const std::string& process : idle) {
        operatorSession.Select(fmt::format("SELECT pg_terminate_backend({}, 2000)", process));
    }
    bool isFull = false;
    for (const auto end = Clock::now() + 5s; !isFull && Clock::now() < end;) {
        for (const std::string& failure : RunTogether(pool, writes)) EXPECT_EQ(failure, "");
        const std::vector<pid_t> backends = operatorSession.OtherBackends();
        isFull = backends.size() == ConnectionPool::ConnectionCount && std::ranges::none_of(backends, [&](pid_t each) {
                     return std::ranges::find(idle, std::to_string(each)) != idle.end();
                 });
    }
    EXPECT_TRUE(isFull) << operatorSession.OtherBackends().size() << " backends";
}

TEST_F(ServerConnectionPool, OnceAnOutageIsOverTheNextLossOfEveryConnectionWaitsForThemToBeMadeAgain) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    const ConnectionPool::Work quick = [](soci::session& sql, auto&) { BackendOf(sql); };
    // The call finds every connection dropped, and fails once the first attempt to make one again is refused.
    postgres->Stop();
    EXPECT_NE(RunTogether(pool, {quick})[0], "");
    postgres->Start();
    PostgresSession operatorSession(postgres->Address());
    bool isBack = false;
    for (int i = 0; i < 100 && !isBack; ++i, std::this_thread::sleep_for(100ms)) {
        isBack = operatorSession.OtherBackends().size() == ConnectionPool::ConnectionCount;
    }
    ASSERT_TRUE(isBack);
    // A restart ends every connection again, and PostgreSQL takes new ones at once.
    postgres->Restart("fast");
    for (const std::string& failure : RunTogether(pool, std::vector<ConnectionPool::Work>(16, quick))) {
        EXPECT_EQ(failure, "");
    }
}

TEST_F(ServerConnectionPool, TheWaitingRequestsFailAsSoonAsTheLastSoundConnectionBreaks) {
    // With SSL off, each attempt to connect again is one connection.
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address() + "?sslmode=disable"));
    pool.StartMending();
    std::atomic<size_t> holding = 0;
    std::atomic<bool> areOthersLet = false;
    std::atomic<bool> isLastLet = false;
    // Each holds its connection until it is let go, and then finds it lost.
    const auto holder = [&](const std::atomic<bool>* let) {
        return Call{[&holding, let](soci::session& sql, auto&) {
                        ++holding;
                        while (!*let) std::this_thread::sleep_for(1ms);
                        BackendOf(sql);
                    },
                    false};
    };
    std::vector<Call> calls{holder(&isLastLet)};
    calls.insert(calls.end(), ConnectionPool::ConnectionCount - 1, holder(&areOthersLet));
    std::optional<Refusing> refusing;
    std::vector<int> triedWhenFailed;
    calls.insert(calls.end(), 8,
                 {[](soci::session& sql, auto&) { BackendOf(sql); }, false,
                  [&] { triedWhenFailed.push_back(refusing->Count()); }});
    std::atomic<int> triedBeforeLast = 0;
    const std::jthread outage([&] {
        while (holding < ConnectionPool::ConnectionCount) std::this_thread::sleep_for(1ms);
        postgres->Stop();
        refusing.emplace(postgres->Port());
        areOthersLet = true;
        // The mender then waits a second before its fourth attempt; the last connection breaks early in that wait.
        while (refusing->Count() < 3) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(100ms);
        triedBeforeLast = refusing->Count();
        isLastLet = true;
    });
    const std::vector<std::string> failures = RunTogether(pool, calls);
    EXPECT_EQ(triedWhenFailed, std::vector<int>(8, triedBeforeLast)) << "they failed only at the next attempt";
    for (size_t i = ConnectionPool::ConnectionCount; i < calls.size(); ++i) {
        EXPECT_NE(failures[i].find("can't be reached"), std::string::npos) << failures[i];
    }
    refusing.reset();
    postgres->Start();
}

TEST_F(ServerConnectionPool, AReadIsHandedAConnectionAheadOfAWriteThatMayNotHaveOne) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    const Clock::time_point start = Clock::now();
    std::atomic<Clock::duration> readAfter = Clock::duration::max();
    const ConnectionPool::Work slow = [](soci::session& sql, auto&) { sql << "SELECT pg_sleep(2)"; };
    const ConnectionPool::Work quick = [](soci::session& sql, auto&) { sql << "SELECT pg_sleep(0.2)"; };
    // Writes hold all that they may, and reads the rest. A write and then a read wait; once a read is done, the write
    // behind it may still not have that connection, and the read may.
    std::vector<Call> calls(ConnectionPool::PostgresWriteCount, {slow, true});
    calls.insert(calls.end(), ConnectionPool::ConnectionCount - ConnectionPool::PostgresWriteCount, {quick, false});
    calls.push_back({slow, true});
    calls.push_back({[&](soci::session&, auto&) { readAfter = Clock::now() - start; }, false});
    for (const std::string& failure : RunTogether(pool, calls)) EXPECT_EQ(failure, "");
    EXPECT_LT(readAfter.load(), 1s);
}

/// A request's time may end while its call waits for a connection, or once one was handed to it and before the call
/// began on it, on another thread: either way it is answered once, in its words, and no statement of it goes on.
TEST_F(ServerConnectionPool, ARequestWhoseTimeEndsAsItsCallIsHandedAConnectionIsAnsweredOnceAndItsStatementEnded) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    boost::asio::io_context& loop = Loop();
    enum class Ending { Waiting, Handed };
    for (const Ending ending : {Ending::Waiting, Ending::Handed}) {
        SCOPED_TRACE(ending == Ending::Waiting ? "while it waits" : "once it was handed a connection");
        loop.restart();
        boost::asio::cancellation_signal late;
        const auto endRequest = [&] {
            std::latch ended(1);
            boost::asio::post(loop, [&] {
                late.emit(boost::asio::cancellation_type::terminal);
                ended.count_down();
            });
            ended.wait();
        };
        // The writes hold every connection that they may until the request waits behind them. Once each has begun
        // and they are let go, the next call to begin on a connection is the request's.
        std::latch begun(ConnectionPool::PostgresWriteCount);
        std::latch queued(1);
        std::atomic<bool> isLetGo = false;
        bool isEnded = false;
        pool.onHanded = [&] {
            if (isLetGo && ending == Ending::Handed && !std::exchange(isEnded, true)) endRequest();
        };
        const ConnectionPool::Work held = [&](soci::session& sql, auto&) {
            begun.count_down();
            queued.wait();
            sql << "SELECT 1";
        };
        std::atomic<bool> isBegun = false;
        const ConnectionPool::Work endless = [&](soci::session& sql, auto&) {
            isBegun = true;
            sql << "SET statement_timeout = 0";  // so that only its end or the call's own time ends it
            sql << "SELECT pg_sleep(30)";
        };
        std::vector<std::string> failures;
        const auto spawn = [&](const ConnectionPool::Work& work, bool isWrite, auto slot) {
            boost::asio::co_spawn(loop, pool.Run(work, isWrite, Clock::now() + ConnectionPool::LeaseTime),
                                  boost::asio::bind_cancellation_slot(slot, [&failures](std::exception_ptr error) {
                                      failures.push_back(FailureOf(error));
                                  }));
        };
        for (size_t i = 0; i < ConnectionPool::PostgresWriteCount; ++i)
            spawn(held, true, boost::asio::cancellation_slot());
        int answers = 0;
        boost::asio::co_spawn(loop, pool.Run(endless, true, Clock::now() + ConnectionPool::LeaseTime),
                              boost::asio::bind_cancellation_slot(late.slot(), [&](std::exception_ptr error) {
                                  ++answers;
                                  EXPECT_EQ(FailureOf(error), "the database didn't answer in time");
                              }));
        // A read, which has a connection at once, runs once the request waits, being spawned after it on the same loop.
        spawn(
            [&](soci::session&, auto&) {
                if (ending == Ending::Waiting) endRequest();
                begun.wait();
                isLetGo = true;
                queued.count_down();
            },
            false, boost::asio::cancellation_slot());
        loop.run();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(isBegun.load(), ending == Ending::Handed);
        for (const std::string& failure : failures) EXPECT_EQ(failure, "");
        EXPECT_EQ(failures.size(), ConnectionPool::PostgresWriteCount + 1);
    }
    pool.onHanded = nullptr;
    // The connection whose statement was ended serves again, or is made again: calls wait for it meanwhile.
    EXPECT_EQ(
        RunTogether(pool, std::vector<ConnectionPool::Work>(8, [](soci::session& sql, auto&) { BackendOf(sql); })),
        std::vector<std::string>(8, ""));
}

/// A statement of a request's, handed what ends the request's time on the loop, as the server does when its answer
/// isn't there by its deadline; the work goes on once it has been ended.
using RequestsWork = std::function<void(soci::session&, const std::function<void()>& endRequest)>;

/// Runs the works one after another on the test's loop, as the calls of one request, and gives the reason that the
/// request failed for, or "".
std::string RunAsOneRequest(ConnectionPool& pool, const std::vector<RequestsWork>& works) {
    boost::asio::io_context& loop = Loop();
    loop.restart();
    boost::asio::cancellation_signal late;
    const std::function<void()> endRequest = [&] {
        std::latch ended(1);
        boost::asio::post(loop, [&] {
            late.emit(boost::asio::cancellation_type::terminal);
            ended.count_down();
        });
        ended.wait();
    };
    std::string failure;
    boost::asio::co_spawn(
        loop,
        [&]() -> boost::asio::awaitable<void> {
            for (const RequestsWork& work : works) {
                co_await pool.Run([&](soci::session& sql, auto&) { work(sql, endRequest); }, true,
                                  Clock::now() + ConnectionPool::LeaseTime);
            }
        },
        boost::asio::bind_cancellation_slot(late.slot(),
                                            [&](const std::exception_ptr& error) { failure = FailureOf(error); }));
    loop.run();
    return failure;
}

TEST_F(ServerConnectionPool, ACallEndsAtItsOwnTimeAndSaysHowLongItWaitedOrThatItsRequestsTimeRanOut) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    pool.StartMending();
    const RequestsWork endless = [](soci::session& sql, auto&) { sql << "SELECT pg_sleep(30)"; };
    const RequestsWork endlessAlone = [](soci::session& sql, auto&) {
        sql << "SET statement_timeout = 0";  // so that only the call's own time ends it
        sql << "SELECT pg_sleep(30)";
    };
    const RequestsWork endedThenEndless = [](soci::session& sql, const auto& endRequest) {
        endRequest();
        sql << "SELECT pg_sleep(30)";
    };
    const RequestsWork endedMeanwhile = [](soci::session& sql, const auto& endRequest) {
        sql << "SELECT 1";
        endRequest();
    };
    const struct {
        const char* what;
        std::vector<RequestsWork> works;
        const char* said;
    } cases[] = {
        {"PostgreSQL's time", {endless}, "the statement ran out of time after 4."},
        {"the call's own time", {endlessAlone}, "the statement ran out of time after 5."},
        {"the request's time, during the statement", {endedThenEndless}, "the database didn't answer in time"},
        // The request's next wait ends at once.
        {"the request's time, as a call ends well", {endedMeanwhile, endless}, "the database didn't answer in time"},
    };
    for (const auto& [what, works, said] : cases) {
        const auto start = Clock::now();
        const std::string failure = RunAsOneRequest(pool, works);
        EXPECT_TRUE(failure.starts_with(said)) << what << ": " << failure;
        EXPECT_LT(Clock::now() - start, 7s) << what;
    }
    // Those that were cut are made again.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(PostgresSession(postgres->Address()).OtherBackends().size(), ConnectionPool::ConnectionCount);
}

TEST_F(ServerConnectionPool, TheMenderTriesLessAndLessOftenWhileTheDatabaseRefusesIt) {
    // With SSL off, each attempt is one connection.
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address() + "?sslmode=disable"));
    pool.StartMending();
    postgres->Stop();
    std::optional<Refusing> refusing(std::in_place, postgres->Port());
    CapturedErrors log;
    const auto start = Clock::now();
    // The call finds each connection dropped, and fails once the first attempt to make one again does.
    EXPECT_FALSE(RunTogether(pool, {[](soci::session& sql, auto&) { BackendOf(sql); }})[0].empty());
    std::this_thread::sleep_for(3s - (Clock::now() - start));
    // A quarter of a second after the first, then half a second and a second after each: 4 in 3 s, where
    // attempts every quarter of a second would make 12.
    EXPECT_GE(refusing->Count(), 3);
    EXPECT_LE(refusing->Count(), 5);
    refusing.reset();
    // libpq's message of several lines, each attempt on a line of its own that says what failed.
    const std::vector<std::string> lines = Split(Trim(log.Text()), '\n');
    EXPECT_GE(lines.size(), 3);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("Can't connect to the database again: ")) << line;
        EXPECT_NE(line.find("server closed the connection unexpectedly"), std::string::npos) << line;
    }
    postgres->Start();
    // Within the longest wait between attempts, it serves again.
    bool isBack = false;
    for (int i = 0; i < 60 && !isBack; ++i, std::this_thread::sleep_for(100ms)) {
        isBack = RunTogether(pool, {[](soci::session& sql, auto&) { BackendOf(sql); }})[0].empty();
    }
    EXPECT_TRUE(isBack);
}

TEST_F(ServerConnectionPool, ACancelThatComesLateLeavesTheNextCallOnItsConnectionAlone) {
    const auto connect = [&] {
        return std::unique_ptr<PGconn, decltype(&PQfinish)>(PQconnectdb(postgres->Address().c_str()), PQfinish);
    };
    const auto first = connect();
    const auto second = connect();
    ASSERT_EQ(PQstatus(second.get()), CONNECTION_OK);
    Server::CallWatch watch(2, true);
    watch.Know(0, first.get());
    watch.Know(1, second.get());
    {
        // The postmaster takes the cancels, so the canceller waits on the first one's while the second's is queued
        // behind it, for a call that ends before the canceller gets to it.
        const Stopped postmaster(postgres->Postmaster());
        watch.Begin(0, Clock::now());
        std::this_thread::sleep_for(200ms);
        watch.Begin(1, Clock::now());
        std::this_thread::sleep_for(100ms);
        watch.End(1);
        watch.Begin(1, Clock::now() + 1h);
        ASSERT_EQ(PQsendQuery(second.get(), "SELECT pg_sleep(1)"), 1);
        std::this_thread::sleep_for(100ms);
    }
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(second.get()), PQclear);
    EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(result.get());
    watch.End(1);
    watch.End(0);
}

TEST_F(ServerConnectionPool, AWatchGoesAtOnceThoughItsCancelIsNeverAnswered) {
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(postgres->Address().c_str()), PQfinish);
    ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK);
    std::optional<Server::CallWatch> watch(std::in_place, 1, true);
    watch->Know(0, connection.get());
    const Stopped postmaster(postgres->Postmaster());
    // The canceller then waits for the stopped postmaster's answer.
    watch->Begin(0, Clock::now());
    std::this_thread::sleep_for(300ms);
    watch->End(0);
    // Should the watch wait for the answer after all, the postmaster goes on after a while.
    const std::jthread goOn([&](std::stop_token stop) {
        std::mutex lock;
        std::unique_lock locked(lock);
        std::condition_variable_any().wait_for(locked, stop, 5s, [] { return false; });
        kill(postgres->Postmaster(), SIGCONT);
    });
    const Clock::time_point start = Clock::now();
    watch.reset();
    EXPECT_LT(Clock::now() - start, 1s);
    // The canceller that it left has the answer then, and ends within the test.
    kill(postgres->Postmaster(), SIGCONT);
    std::this_thread::sleep_for(300ms);
}

TEST_F(ServerConnectionPool, WhatPostgresSaysBesideAResultIsToldInTheLogAFewTimesASecond) {
    ConnectionPool pool(false, Server::KeywordsOf(postgres->Address()));
    CapturedErrors errors;
    for (int i = 0; i < 2 * Server::FailureLog::MostEachSecond; ++i) {
        pool.RunNow([](soci::session& sql, const auto&) {
            sql << "DO $$ BEGIN RAISE WARNING 'the disk is nearly full'; END $$";
        });
    }
    std::string told;
    for (int i = 0; i < Server::FailureLog::MostEachSecond; ++i) {
        told += "PostgreSQL says: WARNING: the disk is nearly full\n";
    }
    EXPECT_EQ(errors.Text(), told);
}

TEST_F(ServerConnectionPool, AStopEndsTheCallsUnderWayAndThePoolGoesAtOnceThoughPostgresIsStopped) {
    auto pool = std::make_unique<ConnectionPool>(false, Server::KeywordsOf(postgres->Address()));
    pool->RunNow([](soci::session& sql, const auto&) {
        for (const char* table : {"accounts (token_hash TEXT, id TEXT)", "users (id TEXT, record TEXT)",
                                  "players (id TEXT, rating INTEGER, record TEXT)", "opt_outs (player TEXT)"}) {
            sql << fmt::format("CREATE TABLE {}", table);
        }
    });
    // Every connection holds prepared statements, which PostgreSQL is asked to release as the pool goes.
    std::latch each(ConnectionPool::ConnectionCount);
    const ConnectionPool::Work preparing = [&](soci::session&, const auto& prepared) {
        prepared();
        each.arrive_and_wait();
    };
    EXPECT_EQ(RunTogether(*pool, std::vector(ConnectionPool::ConnectionCount, preparing), false),
              std::vector<std::string>(ConnectionPool::ConnectionCount, ""));
    PostgresSession session(postgres->Address());
    std::vector<std::unique_ptr<Stopped>> stopped;
    for (const pid_t backend : session.OtherBackends()) stopped.push_back(std::make_unique<Stopped>(backend));
    stopped.push_back(std::make_unique<Stopped>(postgres->Postmaster()));

    std::atomic<bool> isUnderWay = false;
    std::vector<std::string> failures;
    std::jthread calling([&] {
        failures = RunTogether(*pool, {[&](soci::session& sql, const auto&) {
            isUnderWay = true;
            sql << "SELECT 1";
        }});
    });
    while (!isUnderWay) std::this_thread::yield();
    pool->Stop();
    calling.join();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].starts_with("the connection to the database was lost")) << failures[0];
    // And so does every call that comes after.
    EXPECT_EQ(RunTogether(*pool, {[](soci::session&, const auto&) {}}, false),
              std::vector<std::string>{"the connection to the database was lost"});

    std::future<void> going = std::async(std::launch::async, [&] { pool.reset(); });
    const bool isGone = going.wait_for(2s) == std::future_status::ready;
    stopped.clear();  // so that a pool that waits for them goes too
    going.wait();
    EXPECT_TRUE(isGone) << "it waited for PostgreSQL";
}

/// Stands between the pool and PostgreSQL, and holds, never answered, the first statement that `isHeld` picks of those
/// that its clients send (on connections numbered in the order that they came, the pool's own from 0), as a backend
/// that stops just after its connection is made; every other statement passes. It tells when it holds that one, and
/// when the next that it would have picked passes.
class HoldingProxy {
public:
    using Picks = std::function<bool(size_t connection, std::string_view statement)>;

    HoldingProxy(int databasePort, Picks isHeld)
        : proxy(databasePort, [this, isHeld = std::move(isHeld)](size_t connection, int, std::string_view message) {
              if (message[0] != 'Q' || !isHeld(connection, message.substr(5))) return false;
              const std::lock_guard locked(lock);
              if (picked++ == 0) {
                  holding.set_value();
                  return true;
              }
              if (picked == 2) passing.set_value();
              return false;
          }) {}

    std::string Address() const { return proxy.Address(); }
    std::future<void> Holding() { return holding.get_future(); }
    std::future<void> Passing() { return passing.get_future(); }

private:
    std::mutex lock;
    int picked = 0;
    std::promise<void> holding;
    std::promise<void> passing;
    PostgresProxy proxy;  // last, so that it stops first
};

/// Long enough for anything that ends at all, so that a test that would wait for ever fails instead.
constexpr Clock::duration Ever = 30s;

/// A connection made again whose first statement PostgreSQL doesn't answer: the one that ended its own backend, which
/// the mender then makes again through the stand-in.
class ServerConnectionPoolMending : public ServerConnectionPool {
protected:
    void SetUp() override {
        ServerConnectionPool::SetUp();
        if (IsSkipped()) return;
        proxy.emplace(postgres->Port(), [](size_t connection, std::string_view) {
            return connection >= ConnectionPool::ConnectionCount;
        });
        pool = std::make_unique<ConnectionPool>(false, Server::KeywordsOf(proxy->Address()));
        pool->StartMending();
        EXPECT_NE(RunTogether(*pool, {[](soci::session& sql, auto&) {
                      sql << "SELECT pg_terminate_backend(pg_backend_pid())";
                  }})[0],
                  "");
        ASSERT_EQ(proxy->Holding().wait_for(Ever), std::future_status::ready);
    }

    /// Should the pool wait for the held statement for ever, it ends as the stand-in goes.
    void TearDown() override {
        proxy.reset();
        pool.reset();
    }

    std::unique_ptr<ConnectionPool> pool;
    std::optional<HoldingProxy> proxy;
};

TEST_F(ServerConnectionPoolMending, AStopEndsTheFirstStatementOfAConnectionBeingMadeAgain) {
    std::future<void> closing = std::async(std::launch::async, [&] { pool->Close(); });
    EXPECT_EQ(closing.wait_for(Ever), std::future_status::ready) << "it waited for PostgreSQL";
    proxy.reset();
    closing.wait();
}

TEST_F(ServerConnectionPoolMending, AConnectionWhoseFirstStatementIsNotAnsweredIsGivenUpAndMadeAgain) {
    // It is given up at its time, and the next attempt's passes.
    ASSERT_EQ(proxy->Passing().wait_for(Ever), std::future_status::ready);
    std::atomic<size_t> running = 0;
    const ConnectionPool::Work together = [&](soci::session& sql, auto&) {
        ++running;
        for (const auto end = Clock::now() + 10s; running < ConnectionPool::ConnectionCount;) {
            if (Clock::now() > end) throw std::runtime_error(fmt::format("only {} at once", running.load()));
            std::this_thread::sleep_for(1ms);
        }
        BackendOf(sql);
    };
    EXPECT_EQ(RunTogether(*pool, std::vector(ConnectionPool::ConnectionCount, together), false),
              std::vector<std::string>(ConnectionPool::ConnectionCount, ""));
}

TEST_F(ServerConnectionPool, AStartWhoseFirstStatementIsNotAnsweredFailsSayingWhy) {
    std::optional<HoldingProxy> proxy(std::in_place, postgres->Port(), [](size_t, std::string_view statement) {
        return statement.starts_with(Server::SessionSettings);
    });
    std::future<std::string> starting = std::async(std::launch::async, [address = proxy->Address()] {
        try {
            ConnectionPool pool(false, Server::KeywordsOf(address));
            return std::string("it started");
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    });
    const bool isEnded = starting.wait_for(Ever) == std::future_status::ready;
    proxy.reset();
    EXPECT_TRUE(isEnded) << "it waited for PostgreSQL";
    EXPECT_EQ(starting.get(), "the database didn't answer in time");
}

TEST_F(ServerConnectionPool, AConnectionThatTheWatchIsToldOfOnceItCutThemAllIsCutToo) {
    // As the pool's mender tells it of one that it made just as the pool stops.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(postgres->Address().c_str()), PQfinish);
    ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK);
    Server::CallWatch watch(1, true);
    watch.CutAll();
    watch.Know(0, connection.get());
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), "SELECT 1"), PQclear);
    EXPECT_EQ(PQresultStatus(result.get()), PGRES_FATAL_ERROR);
}

TEST(ServerSqlitePool, AReadThatMeetsALockFailsAtOnceRatherThanHoldTheLoop) {
    const TemporaryFolder folder;
    const std::string file = (folder.GetPath() / "players.sqlite").string();
    ConnectionPool pool(true, file);
    pool.RunNow([](soci::session& sql, const auto&) {
        sql << "CREATE TABLE kept (value INTEGER)";
        sql << "INSERT INTO kept VALUES (7)";
    });
    int value = 0;
    const ConnectionPool::Work read = [&](soci::session& sql, const auto&) {
        sql << "SELECT value FROM kept", into(value);
    };

    // As another process would while it rebuilds the log's index after a crash: the index's head is wiped, and the
    // locks of the writer, the checkpointer and the rebuilding (bytes 120 to 122 of the index) are held. A lock of a
    // file description of its own holds against SQLite's in this process too.
    const int index = open((file + "-shm").c_str(), O_RDWR);
    ASSERT_GE(index, 0);
    flock held{};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    held.l_start = 120;
    held.l_len = 3;
    ASSERT_EQ(fcntl(index, F_OFD_SETLK, &held), 0);
    const std::array<char, 96> gone{};
    ASSERT_EQ(pwrite(index, gone.data(), gone.size(), 0), ssize_t(gone.size()));
    // Should the read wait after all, it doesn't wait for ever.
    std::jthread letGo([index] {
        std::this_thread::sleep_for(1s);
        close(index);
    });

    const auto start = Clock::now();
    const std::vector<std::string> failures = RunTogether(pool, {read}, false);
    EXPECT_LT(Clock::now() - start, 500ms);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], "another process holds a lock on the database");
    letGo.join();
    EXPECT_EQ(RunTogether(pool, {read}, false), std::vector<std::string>{""});
    EXPECT_EQ(value, 7);
}

TEST(ServerSqlitePool, AWriteThatWaitsForAnotherHoldersLockEndsOnceItsRequestIsOutOfTime) {
    const TemporaryFolder folder;
    const std::string file = (folder.GetPath() / "players.sqlite").string();
    ConnectionPool pool(true, file);
    pool.RunNow([](soci::session& sql, const auto&) { sql << "CREATE TABLE kept (value INTEGER)"; });
    // As an operator's shell would, it holds the write lock, and the pool's writer waits in SQLite's busy handler.
    soci::session other("sqlite3", "db=\"" + file + "\"");
    other << "BEGIN IMMEDIATE";
    const auto start = Clock::now();
    const std::vector<std::string> failures =
        RunTogether(pool, {[](soci::session& sql, const auto&) { sql << "INSERT INTO kept VALUES (7)"; }}, true,
                    ConnectionPool::LeaseTime, {{0, 300ms}});
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(failures, std::vector<std::string>{"another process holds the database's write lock"});
    other << "ROLLBACK";
    std::this_thread::sleep_for(100ms);
    long long count = -1;
    other << "SELECT count(*) FROM kept", into(count);
    EXPECT_EQ(count, 0);
}

/// A file with a table of rows, whose writes through the pool count the commits that they are in.
class ServerSqliteWrites : public testing::Test {
protected:
    void SetUp() override {
        pool.RunNow([](soci::session& sql, const auto&) { sql << "CREATE TABLE kept (id INTEGER PRIMARY KEY)"; });
    }

    /// Adds the row; the first of them to run holds the writer a while, so that the others wait for it together.
    ConnectionPool::Work Insert(int id, Clock::duration held = 0s) {
        return [this, id, held](soci::session& sql, const auto&) {
            sqlite_api::sqlite3_commit_hook(static_cast<soci::sqlite3_session_backend*>(sql.get_backend())->conn_,
                                            Count, &commits);
            if (!isHeld.exchange(true)) std::this_thread::sleep_for(100ms);
            std::this_thread::sleep_for(held);
            sql << "INSERT INTO kept VALUES (:id)", soci::use(id);
        };
    }

    /// Runs the writes of each of the loops at once, each loop on a thread of its own as the server's, while a write
    /// that came before them holds the writer, so that they all go into the next transaction together. Gives the
    /// reasons that each loop's writes failed for, or "".
    std::vector<std::vector<std::string>> WriteTogether(
        const std::function<std::vector<ConnectionPool::Work>(int loop)>& worksOf) {
        std::array<boost::asio::io_context, 4>& loops = Loops();
        std::vector<std::vector<std::string>> failures(loops.size());
        std::latch holding(1);
        std::jthread first([&] {
            RunTogether(pool, {[&](soci::session&, const auto&) {
                            holding.count_down();
                            std::this_thread::sleep_for(200ms);
                        }});
        });
        holding.wait();
        std::vector<std::jthread> threads;
        for (size_t each = 0; each < loops.size(); ++each) {
            threads.emplace_back([&, each] {
                const std::vector<ConnectionPool::Work> works = worksOf(int(each));
                failures[each].resize(works.size());
                boost::asio::io_context& loop = loops[each];
                loop.restart();
                for (size_t i = 0; i < works.size(); ++i) {
                    boost::asio::co_spawn(
                        loop, pool.Run(works[i], true, Clock::now() + ConnectionPool::LeaseTime),
                        [&failures, each, i](std::exception_ptr error) { failures[each][i] = FailureOf(error); });
                }
                loop.run();
            });
        }
        threads.clear();
        first.join();
        return failures;
    }

    /// As another process sees them.
    std::set<int> Kept() const {
        soci::session other("sqlite3", "db=\"" + file + "\"");
        std::vector<int> ids(1000);
        other << "SELECT id FROM kept", into(ids);
        return {ids.begin(), ids.end()};
    }

    static int Count(void* commits) {
        ++*static_cast<std::atomic<int>*>(commits);
        return 0;
    }

    const TemporaryFolder folder;
    const std::string file = (folder.GetPath() / "kept.sqlite").string();
    ConnectionPool pool{true, file};
    std::atomic<int> commits = 0;
    std::atomic<bool> isHeld = false;
};

TEST_F(ServerSqliteWrites, WritesThatWaitTogetherShareACommitAndOneThatFailsFailsAlone) {
    std::vector<ConnectionPool::Work> works;
    std::set<int> landing;
    for (int id = 0; id < 64; ++id) {
        if (id % 8 == 3) {
            // Refused after its own row is in, which goes with it.
            works.push_back([id, insert = Insert(id)](soci::session& sql, const auto& prepared) {
                insert(sql, prepared);
                throw Server::Refusal(Server::Refusal::Forbidden, fmt::format("refused {}", id));
            });
        } else if (id % 8 == 5) {
            works.push_back(Insert(id - 1));  // one that is already there
        } else {
            works.push_back(Insert(id));
            landing.insert(id);
        }
    }
    const std::vector<std::string> failures = RunTogether(pool, works);
    for (int id = 0; id < 64; ++id) {
        SCOPED_TRACE(id);
        if (id % 8 == 3) {
            EXPECT_EQ(failures[id], fmt::format("refused {}", id));
        } else if (id % 8 == 5) {
            EXPECT_NE(failures[id].find("UNIQUE"), std::string::npos) << failures[id];
        } else {
            EXPECT_EQ(failures[id], "");
        }
    }
    EXPECT_EQ(Kept(), landing);
    EXPECT_LE(commits, 4);
}

TEST_F(ServerSqliteWrites, WritesThatMeetAnotherProcessesLockFailInTheirTimeAndNeverLand) {
    soci::session other("sqlite3", "db=\"" + file + "\"");
    other << "BEGIN EXCLUSIVE";
    std::jthread letGo([&] {
        std::this_thread::sleep_for(1500ms);
        other << "COMMIT";
    });
    std::vector<ConnectionPool::Work> works;
    for (int id = 0; id < 16; ++id) works.push_back(Insert(id));
    const auto start = Clock::now();
    const std::vector<std::string> failures = RunTogether(pool, works, true, 500ms);
    EXPECT_LT(Clock::now() - start, 1s);
    for (const std::string& failure : failures) EXPECT_EQ(failure, "another process holds the database's write lock");
    letGo.join();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Kept(), std::set<int>{});
    // The writer goes on once the lock is gone.
    EXPECT_EQ(RunTogether(pool, {Insert(99)}), std::vector<std::string>{""});
    EXPECT_EQ(Kept(), std::set<int>{99});
}

TEST_F(ServerSqliteWrites, AWriteWhoseRequestRanOutOfTimeInATransactionIsNotCommittedWithIt) {
    // The first holds the writer while the other two wait for it; then the second holds their transaction while the
    // third's request runs out of time.
    const std::vector<std::string> failures =
        RunTogether(pool, {Insert(0), Insert(1, 300ms), Insert(2)}, true, ConnectionPool::LeaseTime, {{2, 250ms}});
    EXPECT_EQ(failures, (std::vector<std::string>{"", "", "the database didn't answer in time"}));
    EXPECT_EQ(Kept(), (std::set<int>{0, 1}));
}

TEST_F(ServerSqliteWrites, EachLoopIsToldWhyEachOfItsWritesFailedThoughTheyWereInOneTransaction) {
    pool.RunNow([](soci::session& sql, const auto&) {
        sql << "INSERT INTO kept VALUES (-1)";
        sql << "CREATE TABLE bulk (data BLOB)";
    });
    const ConnectionPool::Work refused = [](soci::session&, const auto&) {
        throw Server::Refusal(Server::Refusal::Forbidden, "that would leave no valid player record");
    };
    // Those that fail fail alone, each for its own reason.
    const std::vector<std::vector<std::string>> failures =
        WriteTogether([&](int loop) { return std::vector{Insert(loop), Insert(-1), refused, Insert(10 + loop)}; });
    for (const std::vector<std::string>& told : failures) {
        ASSERT_EQ(told.size(), 4);
        EXPECT_EQ(told[0], "");
        EXPECT_TRUE(told[1].starts_with("the database failed: ") &&
                    told[1].ends_with("UNIQUE constraint failed: kept.id"))
            << told[1];
        EXPECT_EQ(told[2], "that would leave no valid player record");
        EXPECT_EQ(told[3], "");
    }
    EXPECT_EQ(Kept(), (std::set<int>{-1, 0, 1, 2, 3, 10, 11, 12, 13}));

    // As on a disk that is full, SQLite may make the file no larger for that write, and then ends the transaction,
    // which fails every write in it for the one reason.
    const ConnectionPool::Work full = [](soci::session& sql, const auto&) {
        long long pages = 0;
        sql << "PRAGMA page_count", into(pages);
        sql << "PRAGMA max_page_count = " << pages, into(pages);
        try {
            sql << "INSERT INTO bulk VALUES (zeroblob(1000000))";
        } catch (...) {
            sql << "PRAGMA max_page_count = 2147483647", into(pages);
            throw;
        }
    };
    for (const std::vector<std::string>& told :
         WriteTogether([&](int loop) { return std::vector{Insert(20 + loop), full, Insert(30 + loop)}; })) {
        EXPECT_EQ(told, std::vector<std::string>(3, "the database's disk is full"));
    }
    EXPECT_EQ(Kept(), (std::set<int>{-1, 0, 1, 2, 3, 10, 11, 12, 13}));
}

TEST(ServerSqlitePool, EachConnectionFlushesEveryCommitToDiskBeforeItIsAnswered) {
    const TemporaryFolder folder;
    ConnectionPool pool(true, (folder.GetPath() / "players.sqlite").string());
    std::vector<std::string> levels;
    const ConnectionPool::Work synchronous = [&](soci::session& sql, const auto&) {
        std::string level;
        sql << "PRAGMA synchronous", into(level);
        levels.push_back(level);
    };
    // The writer's, and the one that an operator's statements take. In WAL mode, NORMAL would flush only at
    // checkpoints, and a write answered since could be lost with the machine.
    EXPECT_EQ(RunTogether(pool, {synchronous}), std::vector<std::string>{""});
    pool.RunNow(synchronous);
    EXPECT_EQ(levels, (std::vector<std::string>{"2", "2"}));
}

TEST(ServerCallWatch, AnEarlierDeadlineWakesTheWatcher) {
    // With no connection to cancel or cut, a call past its deadline and its grace is taken for cut.
    Server::CallWatch watch(1, true);
    // Once the watcher sleeps, with nothing to watch.
    std::this_thread::sleep_for(100ms);
    watch.Begin(0, Clock::now() + 50ms);
    std::this_thread::sleep_for(Server::CallWatch::Grace + 400ms);
    const Server::CallWatch::Ending ending = watch.End(0);
    EXPECT_TRUE(ending.wasOver);
    EXPECT_TRUE(ending.wasCut);
}

}  // namespace
}  // namespace Brennik
