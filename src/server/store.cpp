#include "server/store.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>

#include <libpq-fe.h>
#include <openssl/ssl.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/core/strings.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
using soci::into;
using soci::use;
using Players = std::vector<std::pair<std::string, std::string>>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t ConnectionCount = 8;
constexpr long long MappedBytes = 1ll << 40;  // SQLite takes as much of it as it is built to allow
constexpr size_t MostKeptAccounts = 1 << 20;
/// For a connection to PostgreSQL to be made; its shortest time-out, in libpq's own terms.
constexpr std::chrono::seconds ConnectTime = 2s;
/// After a failure to connect, the first wait before the next attempt, and the longest.
constexpr Clock::duration FirstRetry = 250ms;
constexpr Clock::duration LongestRetry = 4s;
/// For a request to wait for one of the connections for writes and single reads, when all are busy.
constexpr Clock::duration LeaseTime = 5s;

constexpr std::string_view Schema = R"(
CREATE TABLE IF NOT EXISTS accounts (token_hash TEXT PRIMARY KEY, id TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, rating INTEGER NOT NULL, record TEXT NOT NULL);
DROP INDEX IF EXISTS players_by_rating;
CREATE TABLE IF NOT EXISTS events (player TEXT NOT NULL, time BIGINT, name TEXT NOT NULL, parameters TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_player ON events (player);
CREATE TABLE IF NOT EXISTS opt_outs (player TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS form_rows (form TEXT NOT NULL, time BIGINT, fields TEXT NOT NULL))";
/// The records of a query are then neighbours in the index, and the table itself is not read.
constexpr std::string_view SqliteRatingIndex =
    "CREATE INDEX IF NOT EXISTS players_by_rating_with_record ON players (rating, id, record)";
constexpr std::string_view PostgresRatingIndex =
    "CREATE INDEX IF NOT EXISTS players_by_rating_with_record ON players (rating, id) INCLUDE (record)";

/// libpq's own reading of the address in its URI form, with its percent-encoding, as plain keywords. SOCI looks for
/// options of its own in the address and would break it in that form. A blocking connection, as SOCI makes them,
/// gives up after `ConnectTime` unless the address says otherwise.
std::string KeywordsOf(const std::string& address) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(address.c_str(), &error),
                                                                               PQconninfoFree);
    if (!options) {
        const std::string reason(error ? Trim(error) : "the address can't be read");
        PQfreemem(error);
        throw std::invalid_argument(reason);
    }
    std::string keywords = fmt::format("connect_timeout={}", ConnectTime.count());
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        const std::string_view value = option->val ? option->val : "";
        if (value.empty()) continue;
        // Quoted, with a backslash before each quote and backslash.
        std::string quoted = "'";
        for (const char letter : value) quoted.append(letter == '\\' || letter == '\'' ? "\\" : "").push_back(letter);
        keywords += fmt::format(" {}={}'", option->keyword, quoted);
    }
    return keywords;
}

/// The reads that the routes make most, each parsed and planned once on a connection.
struct Prepared {
    Prepared(soci::session& sql, bool isSqlite)
        : isSqlite(isSqlite),
          findAccount((sql.prepare << "SELECT id FROM accounts WHERE token_hash = :hash", use(key), into(text))),
          findUser((sql.prepare << "SELECT record FROM users WHERE id = :id", use(key), into(text))),
          findPlayer((sql.prepare << "SELECT record FROM players WHERE id = :id", use(key), into(text))),
          findOptOut((sql.prepare << "SELECT player FROM opt_outs WHERE player = :player", use(key), into(text))),
          queryPlayers((sql.prepare << "SELECT id, record FROM players WHERE rating BETWEEN :min AND :max "
                                       "ORDER BY rating DESC, id DESC LIMIT :last",
                        use(min), use(max), use(last), into(ids), into(records))) {}

    /// Runs one of the single reads.
    std::optional<std::string> Select(soci::statement& statement, const std::string& value) {
        key = value;
        const bool found = Run(statement);
        return found ? std::optional(std::move(text)) : std::nullopt;
    }

    /// Whether it gave rows. In SQLite a statement that may have more keeps the connection's snapshot of the
    /// database until it is reset, and later reads on that connection would miss every write since.
    bool Run(soci::statement& statement) {
        const bool found = statement.execute(true);
        if (isSqlite) {
            sqlite_api::sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(statement.get_backend())->stmt_);
        }
        return found;
    }

    bool isSqlite;

    // What the statements are bound to, so declared before them.
    std::string key;
    std::string text;
    int min = 0;
    int max = 0;
    int last = 0;
    std::vector<std::string> ids{1};
    std::vector<std::string> records{1};

    soci::statement findAccount;
    soci::statement findUser;
    soci::statement findPlayer;
    soci::statement findOptOut;
    soci::statement queryPlayers;
};

/// Its queries were lost with it, and may go again on a new one.
struct LostConnection : std::runtime_error {
    LostConnection() : std::runtime_error("the connection to the database was lost") {}
};

/// Whether an error of PostgreSQL's ends the connection that it came on: a FATAL one, such as the end of every
/// connection when PostgreSQL is stopped, any of class 57P (the operator's), or any of class 08 (the connection's).
bool IsLost(std::string_view state, std::string_view severity = {}) {
    return severity == "FATAL" || severity == "PANIC" || state.starts_with("57P") || state.starts_with("08");
}

/// PostgreSQL sends such an error before it closes the connection, and libpq may still take the connection for a good
/// one when it hands the error on.
bool IsLost(const PGresult* result) {
    const char* const state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* const severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    return IsLost(state ? state : "", severity ? severity : "");
}

/// An event loop's own connection to PostgreSQL for the rating query, in its pipeline mode: each query is sent at
/// once, without waiting for the ones before it, and their answers come back in the same order. PostgreSQL then reads
/// and answers the queries of many requests each time it wakes, and the loop serves other connections meanwhile.
class Pipeline : public std::enable_shared_from_this<Pipeline> {
public:
    static constexpr const char* QueryName = "query_players";

    /// Until it is opened, it only gathers queries.
    static std::shared_ptr<Pipeline> Make(const asio::any_io_executor& executor, const std::string& keywords) {
        return std::shared_ptr<Pipeline>(new Pipeline(executor, keywords));
    }

    /// Connects on the loop, which goes on serving meanwhile. The queries that came before wait for it, and fail when
    /// it can't be made within `ConnectTime`.
    asio::awaitable<void> Open() {
        try {
            co_await Handshake();
            wasOpen = true;
            for (Pending& query : std::exchange(unsent, {})) Send(std::move(query));
        } catch (const std::exception& failure) {
            isBroken = true;
            const auto error = std::make_exception_ptr(std::runtime_error(failure.what()));
            for (Pending& query : std::exchange(unsent, {})) Answer(std::move(query), error, {});
        }
        deadline.cancel();
    }

    bool IsBroken() const { return isBroken; }
    bool WasOpen() const { return wasOpen; }
    /// It wasn't open within `ConnectTime`, rather than refused.
    bool WasLate() const { return isLate; }

    asio::awaitable<Players> Query(int min, int max, int last) {
        if (isBroken) throw LostConnection();
        co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr, Players)>(
            [this, min, max, last](auto answer) {
                Pending query{{min, max, last}, std::move(answer)};
                wasOpen ? Send(std::move(query)) : unsent.push_back(std::move(query));
            },
            asio::use_awaitable);
    }

private:
    struct Pending {
        std::array<int, 3> range;  // min, max and last
        asio::any_completion_handler<void(std::exception_ptr, Players)> answer;
        bool isAgain = false;
    };

    Pipeline(const asio::any_io_executor& executor, const std::string& keywords)
        : connection(PQconnectStart(keywords.c_str()), PQfinish), socket(executor), deadline(executor) {}

    /// Connects, sets the connection up and prepares the query, each step waiting on the loop, all within
    /// `ConnectTime`.
    asio::awaitable<void> Handshake() {
        PGconn* const postgres = connection.get();
        if (!postgres || PQstatus(postgres) == CONNECTION_BAD) Fail();
        deadline.expires_after(ConnectTime);
        deadline.async_wait([self = weak_from_this()](boost::system::error_code error) {
            const auto pipeline = self.lock();
            if (error || !pipeline || pipeline->wasOpen) return;
            pipeline->isLate = true;
            boost::system::error_code ignored;
            pipeline->socket.cancel(ignored);
        });
        // Until it is made, libpq may go on to another of the address's hosts, on another socket.
        for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;
             state = PQconnectPoll(postgres)) {
            if (state == PGRES_POLLING_FAILED) Fail();
            Watch();
            co_await Await(state == PGRES_POLLING_READING ? asio::posix::descriptor_base::wait_read
                                                          : asio::posix::descriptor_base::wait_write);
        }
        Watch();
        if (PQsetnonblocking(postgres, 1) != 0) Fail();
        co_await Finish(PQsendQuery(postgres,
                                    "SET client_min_messages = WARNING; "
                                    "SET plan_cache_mode = force_generic_plan"));
        // `Prepared::queryPlayers` in libpq's own placeholders, so that both stores answer alike.
        co_await Finish(PQsendPrepare(postgres, QueryName,
                                      "SELECT id, record FROM players WHERE rating BETWEEN $1::integer AND "
                                      "$2::integer ORDER BY rating DESC, id DESC LIMIT $3::integer",
                                      3, nullptr));
        if (PQenterPipelineMode(postgres) != 1) Fail();
    }

    /// The loop watches a copy of libpq's socket. libpq closes its own as soon as it finds the connection lost, and
    /// the number may then go to another descriptor, which the loop would mistake for this one.
    void Watch() {
        boost::system::error_code ignored;
        socket.close(ignored);
        const int watched = dup(PQsocket(connection.get()));
        if (watched < 0) throw std::system_error(errno, std::generic_category(), "can't watch the database's socket");
        socket.assign(watched);
    }

    asio::awaitable<void> Await(asio::posix::descriptor_base::wait_type awaited) {
        const auto [error] = co_await socket.async_wait(awaited, asio::as_tuple(asio::use_awaitable));
        if (isLate) throw std::runtime_error(fmt::format("PostgreSQL didn't answer in {} s", ConnectTime.count()));
        if (error) Fail();
    }

    /// Waits for the results of a command that was sent, and throws unless each succeeded.
    asio::awaitable<void> Finish(int isSent) {
        PGconn* const postgres = connection.get();
        if (isSent != 1) Fail();
        for (int left; (left = PQflush(postgres)) != 0;) {
            if (left < 0) Fail();
            co_await Await(asio::posix::descriptor_base::wait_write);
        }
        for (;;) {
            if (PQconsumeInput(postgres) != 1) Fail();
            while (PQisBusy(postgres) == 0) {
                const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(postgres), PQclear);
                if (!result) co_return;
                if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail();
            }
            if (!HasUnread()) co_await Await(asio::posix::descriptor_base::wait_read);
        }
    }

    /// Queues the query in libpq. The queries that come in one turn of the loop go out together, with one sync after
    /// them, when the loop gets to it.
    void Send(Pending query) {
        const auto numbers = std::apply([](auto... each) { return std::array{std::to_string(each)...}; }, query.range);
        const std::array values{numbers[0].c_str(), numbers[1].c_str(), numbers[2].c_str()};
        waiting.push_back(std::move(query));
        if (PQsendQueryPrepared(connection.get(), QueryName, 3, values.data(), nullptr, nullptr, 0) != 1) {
            return Break();
        }
        if (!isSyncing) {
            isSyncing = true;
            asio::post(socket.get_executor(), [self = shared_from_this()] { self->Sync(); });
        }
        if (!isReading) Start(&Pipeline::Read);
    }

    void Sync() {
        isSyncing = false;
        if (isBroken) return;
        if (PQpipelineSync(connection.get()) != 1) return Break();
        if (!isWriting) Start(&Pipeline::Write);
    }

    [[noreturn]] void Fail() const {
        throw std::runtime_error(std::string(connection ? Trim(PQerrorMessage(connection.get()))
                                                        : "PostgreSQL can't be reached: out of memory"));
    }

    void Start(asio::awaitable<void> (Pipeline::*work)()) {
        asio::co_spawn(
            socket.get_executor(), [self = shared_from_this(), work] { return ((*self).*work)(); }, asio::detached);
    }

    /// What libpq couldn't send at once.
    asio::awaitable<void> Write() {
        isWriting = true;
        for (int left; !isBroken && (left = PQflush(connection.get())) != 0;) {
            if (left < 0) {
                Break();
                break;
            }
            const auto [error] = co_await socket.async_wait(asio::posix::descriptor_base::wait_write,
                                                            asio::as_tuple(asio::use_awaitable));
            if (error) Break();
        }
        isWriting = false;
    }

    /// Hands each answer to its query, for as long as queries wait.
    asio::awaitable<void> Read() {
        isReading = true;
        while (!isBroken && !waiting.empty()) {
            if (PQconsumeInput(connection.get()) != 1) {
                Break();
                break;
            }
            TakeAnswers();
            if (waiting.empty()) break;
            if (PQstatus(connection.get()) == CONNECTION_BAD) {
                Break();
                break;
            }
            if (HasUnread()) continue;
            const auto [error] = co_await socket.async_wait(asio::posix::descriptor_base::wait_read,
                                                            asio::as_tuple(asio::use_awaitable));
            if (error) Break();
        }
        isReading = false;
    }

    /// libpq reads only what its buffer holds, and the descriptor's next wake is for bytes that come after the rest.
    bool HasUnread() {
        int count = 0;
        if (ioctl(socket.native_handle(), FIONREAD, &count) == 0 && count > 0) return true;
        auto* const tls = static_cast<SSL*>(PQsslStruct(connection.get(), "OpenSSL"));
        return tls && SSL_pending(tls) > 0;
    }

    /// Those that are complete: a query's rows or its error, then the end of its results, then its sync.
    void TakeAnswers() {
        PGconn* const postgres = connection.get();
        while (!waiting.empty() && PQisBusy(postgres) == 0) {
            const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(postgres), PQclear);
            if (!result) {
                if (std::exchange(wasEnd, true)) return;  // two ends in a row: nothing more is on its way
                continue;
            }
            wasEnd = false;
            switch (PQresultStatus(result.get())) {
                case PGRES_TUPLES_OK: Complete(nullptr, PlayersOf(result.get())); break;
                case PGRES_PIPELINE_SYNC: break;
                case PGRES_PIPELINE_ABORTED:
                    // Another query of its turn failed. It goes again, behind that turn's sync, but only once.
                    if (!waiting.front().isAgain) {
                        Pending query = std::move(waiting.front());
                        waiting.pop_front();
                        query.isAgain = true;
                        Send(std::move(query));
                        break;
                    }
                    [[fallthrough]];
                default:
                    if (PQstatus(postgres) == CONNECTION_BAD || IsLost(result.get())) return Break();
                    Complete(std::make_exception_ptr(std::runtime_error(
                                 fmt::format("the query failed: {}", Trim(PQresultErrorMessage(result.get()))))),
                             {});
                    break;
            }
        }
    }

    /// Lowest first.
    static Players PlayersOf(const PGresult* result) {
        Players players;
        players.reserve(PQntuples(result));
        for (int row = PQntuples(result); row-- > 0;) {
            players.emplace_back(std::string(PQgetvalue(result, row, 0), PQgetlength(result, row, 0)),
                                 std::string(PQgetvalue(result, row, 1), PQgetlength(result, row, 1)));
        }
        return players;
    }

    /// The oldest query that was sent.
    void Complete(std::exception_ptr error, Players players) {
        Pending query = std::move(waiting.front());
        waiting.pop_front();
        Answer(std::move(query), error, std::move(players));
    }

    void Answer(Pending query, std::exception_ptr error, Players players) {
        asio::post(socket.get_executor(),
                   [answer = std::move(query.answer), error, players = std::move(players)]() mutable {
                       std::move(answer)(error, std::move(players));
                   });
    }

    /// Every waiting query fails, and the loop connects anew for the next.
    void Break() {
        isBroken = true;
        const auto error = std::make_exception_ptr(LostConnection());
        while (!waiting.empty()) Complete(error, {});
        boost::system::error_code ignored;
        socket.cancel(ignored);  // what waits on it ends
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> connection;
    asio::posix::stream_descriptor socket;
    asio::steady_timer deadline;  // of the connection's making
    std::deque<Pending> unsent;   // while the connection is being made
    std::deque<Pending> waiting;  // sent, in their order
    bool wasOpen = false;
    bool isLate = false;
    bool wasEnd = false;
    bool isSyncing = false;
    bool isBroken = false;
    bool isReading = false;
    bool isWriting = false;
};

/// Each event loop keeps its pipelines in a service of its own, which goes with the loop whose descriptors they hold.
struct Pipelines : asio::execution_context::service {
    using key_type = Pipelines;
    static inline asio::execution_context::id id;

    struct Kept {
        std::shared_ptr<Pipeline> pipeline;
        bool isAway = false;  // it couldn't connect, and tries again on its own
    };

    explicit Pipelines(asio::execution_context& loop) : service(loop) {}
    void shutdown() override { byAddress.clear(); }

    /// The loop's pipeline to that address, which may still be connecting. A refused connection is tried again with the
    /// next query, but while PostgreSQL doesn't answer at all this throws at once: once one loop has found that, the
    /// others that lose their connections don't wait to find it too.
    std::shared_ptr<Pipeline> To(const asio::any_io_executor& loop, const std::string& keywords,
                                 std::atomic<bool>& isAway) {
        Kept& kept = byAddress[keywords];
        if (!kept.isAway && (!kept.pipeline || kept.pipeline->IsBroken())) {
            kept.pipeline = Pipeline::Make(loop, keywords);
            kept.isAway = isAway;
            asio::co_spawn(loop, Connect(loop, kept, keywords, isAway), asio::detached);
        }
        if (kept.isAway) throw std::runtime_error("PostgreSQL can't be reached; it is tried again soon");
        return kept.pipeline;
    }

private:
    /// Once it finds no answer in time, tries again on its own, a little less often after each failure, until it is
    /// open.
    static asio::awaitable<void> Connect(asio::any_io_executor loop, Kept& kept, std::string keywords,
                                         std::atomic<bool>& isAway) {
        std::shared_ptr<Pipeline> pipeline = kept.pipeline;
        Clock::duration retry = FirstRetry;
        if (!kept.isAway) {
            co_await pipeline->Open();
            if (!pipeline->WasLate()) co_return;  // open, or refused
        }
        while (!pipeline->WasOpen()) {
            isAway = kept.isAway = true;
            asio::steady_timer pause(loop, retry);
            co_await pause.async_wait(asio::use_awaitable);
            retry = std::min(2 * retry, LongestRetry);
            kept.pipeline = pipeline = Pipeline::Make(loop, keywords);
            co_await pipeline->Open();
        }
        isAway = kept.isAway = false;
    }

public:
    std::unordered_map<std::string, Kept> byAddress;
};

}  // namespace

/// The connections for writes and single reads. An event loop waits for a free one without holding its thread, and
/// one that PostgreSQL dropped is made again on a thread of the store's own, so that a database that is busy or can't
/// be reached holds up no request that doesn't need it. While it can't be reached, a request that needs it fails at
/// once.
struct Store::Connections {
    template <class Work>
    asio::awaitable<std::invoke_result_t<Work&, soci::session&>> Read(Work work) {
        co_return co_await Lease([&](soci::session& sql, size_t) { return work(sql); });
    }

    /// Runs `work` with the statements prepared on the connection that it leases.
    template <class Work>
    asio::awaitable<std::invoke_result_t<Work&, Prepared&>> ReadPrepared(Work work) {
        co_return co_await Lease([&](soci::session& sql, size_t position) {
            if (!prepared[position]) prepared[position] = std::make_unique<Prepared>(sql, isSqlite);
            return work(*prepared[position]);
        });
    }

    /// SQLite has one writer at a time, and a queue here is much quicker than its own sleeping and trying again.
    template <class Work>
    asio::awaitable<void> Write(Work work) {
        co_await Read([&](soci::session& sql) { WriteOn(sql, work); });
    }

    /// The same, off the event loops: for the store's own start and for an operator's tools.
    template <class Work>
    void WriteNow(Work work) {
        const Leased leased{*this, TakeNow()};
        Use(leased, [&](soci::session& sql, size_t) { WriteOn(sql, work); });
    }

    template <class Work>
    asio::awaitable<std::invoke_result_t<Work&, soci::session&, size_t>> Lease(Work work) {
        const Leased leased{*this, co_await Take()};
        co_return Use(leased, work);
    }

    void Open(size_t position, const std::string& database) {
        soci::session& sql = sessions[position];
        if (isSqlite) {
            sql.open("sqlite3", "db=\"" + database + "\" timeout=10 synchronous=FULL");
            std::string mode;
            sql << "PRAGMA journal_mode = WAL", into(mode);
            // Pages are then read where the file is mapped, rather than copied into each connection's cache.
            long long mapped = 0;
            sql << "PRAGMA mmap_size = " << MappedBytes, into(mapped);
        } else {
            sql.open("postgresql", keywords);
            Configure(sql);
        }
        free.push_back(position);
    }

    /// Makes the connections again that PostgreSQL dropped, one after another, until the store goes.
    void StartMending() {
        mender = std::jthread([this](std::stop_token stop) {
            Clock::duration retry = FirstRetry;
            std::unique_lock locked(lock);
            while (mending.wait(locked, stop, [&] { return !broken.empty(); })) {
                const size_t position = broken.back();
                locked.unlock();
                const Clock::time_point start = Clock::now();
                const bool isMended = Reconnect(position);
                const bool wasRefused = Clock::now() - start < ConnectTime / 2;
                locked.lock();
                if (isMended) {
                    broken.pop_back();
                    isAway = false;
                    retry = FirstRetry;
                    Hand(position);
                    continue;
                }
                // Those that waited for this attempt fail. A refused connection costs nothing, and is tried again
                // as soon as a request waits; while PostgreSQL doesn't answer at all, requests fail at once.
                isAway = !wasRefused;
                for (const auto& waiter : std::exchange(waiters, {})) Answer(waiter, Away(), 0);
                if (wasRefused) {
                    mending.wait_for(locked, stop, FirstRetry, [&] { return !waiters.empty(); });
                } else {
                    mending.wait_for(locked, stop, retry, [] { return false; });
                    retry = std::min(2 * retry, LongestRetry);
                }
            }
        });
    }

private:
    /// A request that waits for a connection.
    struct Waiter {
        asio::any_completion_handler<void(std::exception_ptr, size_t)> answer;
        asio::steady_timer timeout;
    };

    struct Leased {
        ~Leased() { connections.GiveBack(position, isLost); }
        Connections& connections;
        size_t position;
        mutable bool isLost = false;
    };

    template <class Work>
    auto Use(const Leased& leased, Work&& work) {
        soci::session& sql = sessions[leased.position];
        try {
            return work(sql, leased.position);
        } catch (const soci::soci_error& error) {
            leased.isLost = IsLostOn(sql, error);
            throw;
        }
    }

    template <class Work>
    void WriteOn(soci::session& sql, Work& work) {
        const std::unique_lock turn = isSqlite ? std::unique_lock(writing) : std::unique_lock<std::mutex>();
        work(sql);
    }

    bool IsLostOn(soci::session& sql, const soci::soci_error& error) const {
        if (isSqlite) return false;
        const auto* const postgres = dynamic_cast<const soci::postgresql_soci_error*>(&error);
        return !sql.is_connected() || (postgres && IsLost(postgres->sqlstate()));
    }

    static std::exception_ptr Away() {
        return std::make_exception_ptr(std::runtime_error("PostgreSQL can't be reached; it is tried again soon"));
    }

    asio::awaitable<size_t> Take() {
        {
            const std::lock_guard locked(lock);
            if (isAway) std::rethrow_exception(Away());
            if (const std::optional<size_t> position = TakeFree()) co_return *position;
        }
        const asio::any_io_executor loop = co_await asio::this_coro::executor;
        co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr, size_t)>(
            [this, loop](auto answer) {
                const auto waiter = std::make_shared<Waiter>(std::move(answer), asio::steady_timer(loop, LeaseTime));
                const std::lock_guard locked(lock);
                if (isAway) return Answer(waiter, Away(), 0);
                if (const std::optional<size_t> position = TakeFree()) return Answer(waiter, nullptr, *position);
                waiters.push_back(waiter);
                mending.notify_one();
                waiter->timeout.async_wait([this, waiter](boost::system::error_code error) {
                    if (error) return;
                    {
                        const std::lock_guard locked(lock);
                        const auto found = std::ranges::find(waiters, waiter);
                        if (found == waiters.end()) return;
                        waiters.erase(found);
                    }
                    std::move(waiter->answer)(
                        std::make_exception_ptr(std::runtime_error("every connection to the database is busy")), 0);
                });
            },
            asio::use_awaitable);
    }

    size_t TakeNow() {
        std::unique_lock locked(lock);
        for (;;) {
            freed.wait(locked, [&] { return isAway || !free.empty(); });
            if (isAway) std::rethrow_exception(Away());
            if (const std::optional<size_t> position = TakeFree()) return *position;
        }
    }

    /// A free connection that PostgreSQL hasn't dropped meanwhile. The lock is held.
    std::optional<size_t> TakeFree() {
        while (!free.empty()) {
            const size_t position = free.back();
            free.pop_back();
            if (!IsDropped(position)) return position;
            broken.push_back(position);
            mending.notify_one();
        }
        return std::nullopt;
    }

    /// PostgreSQL says nothing on an idle connection unless it ends it, as it does for each one when it stops.
    bool IsDropped(size_t position) {
        if (isSqlite) return false;
        const auto* const backend = static_cast<soci::postgresql_session_backend*>(sessions[position].get_backend());
        pollfd idle{backend ? PQsocket(backend->conn_) : -1, POLLIN, 0};
        return idle.fd < 0 || poll(&idle, 1, 0) != 0;
    }

    void GiveBack(size_t position, bool isLost) {
        const std::lock_guard locked(lock);
        if (!isLost) return Hand(position);
        broken.push_back(position);
        mending.notify_one();
    }

    /// To the request that has waited longest, if any. The lock is held.
    void Hand(size_t position) {
        if (waiters.empty()) {
            free.push_back(position);
            freed.notify_one();
            return;
        }
        Answer(waiters.front(), nullptr, position);
        waiters.pop_front();
    }

    /// On the waiter's own loop.
    static void Answer(const std::shared_ptr<Waiter>& waiter, std::exception_ptr error, size_t position) {
        asio::post(waiter->timeout.get_executor(), [waiter, error, position] {
            waiter->timeout.cancel();
            std::move(waiter->answer)(error, position);
        });
    }

    bool Reconnect(size_t position) {
        try {
            prepared[position].reset();
            sessions[position].reconnect();
            Configure(sessions[position]);
            return true;
        } catch (const std::exception& error) {
            fmt::print(stderr, "Can't connect to the database again: {}\n", Trim(error.what()));
            return false;
        }
    }

    static void Configure(soci::session& sql) {
        sql << "SET client_min_messages = WARNING";
        // Its prepared statements would otherwise be planned anew for each new range of ratings.
        sql << "SET plan_cache_mode = force_generic_plan";
    }

public:
    bool isSqlite = false;
    std::string keywords;  // of PostgreSQL
    /// The last attempt of a loop to connect for the rating query failed.
    std::atomic<bool> isQueryAway = false;

    /// A token's account never changes, so any server may keep what it has found.
    std::shared_mutex accountsLock;
    std::unordered_map<std::string, std::string> accounts;  // by the hash of the token

private:
    std::array<soci::session, ConnectionCount> sessions;
    std::array<std::unique_ptr<Prepared>, ConnectionCount> prepared;
    std::mutex writing;

    std::mutex lock;  // of what follows
    std::vector<size_t> free;
    std::vector<size_t> broken;
    std::deque<std::shared_ptr<Waiter>> waiters;
    bool isAway = false;  // the last attempt to connect again failed
    std::condition_variable freed;
    std::condition_variable_any mending;
    std::jthread mender;  // last, so that it stops first
};

Store::Store(const std::string& database) : connections(std::make_unique<Connections>()) {
    constexpr std::string_view SqlitePrefix = "sqlite:";
    connections->isSqlite = database.starts_with(SqlitePrefix);
    if (!connections->isSqlite && !database.starts_with("postgresql://") && !database.starts_with("postgres://")) {
        throw std::invalid_argument("expected sqlite:FILE or postgresql://...");
    }
    connections->keywords = connections->isSqlite ? "" : KeywordsOf(database);
    const std::string file = connections->isSqlite ? database.substr(SqlitePrefix.size()) : "";
    for (size_t i = 0; i < ConnectionCount; ++i) connections->Open(i, file);
    for (const std::string& statement : Split(Schema, ';')) Execute(statement);
    Execute(std::string(connections->isSqlite ? SqliteRatingIndex : PostgresRatingIndex));
    if (!connections->isSqlite) connections->StartMending();
}

Store::~Store() = default;

asio::awaitable<void> Store::AddAccount(const std::string& userId, const std::string& tokenHash) {
    co_await connections->Write(
        [&](soci::session& sql) { sql << "INSERT INTO accounts VALUES (:hash, :id)", use(tokenHash), use(userId); });
}

asio::awaitable<std::optional<std::string>> Store::FindAccount(const std::string& tokenHash) {
    {
        const std::shared_lock reading(connections->accountsLock);
        const auto found = connections->accounts.find(tokenHash);
        if (found != connections->accounts.end()) co_return found->second;
    }
    std::optional<std::string> id = co_await connections->ReadPrepared(
        [&](Prepared& statements) { return statements.Select(statements.findAccount, tokenHash); });
    if (id) {
        const std::unique_lock writing(connections->accountsLock);
        if (connections->accounts.size() >= MostKeptAccounts) connections->accounts.clear();
        connections->accounts.emplace(tokenHash, *id);
    }
    co_return id;
}

asio::awaitable<std::optional<std::string>> Store::GetRecord(Collection collection, const std::string& userId) {
    co_return co_await connections->ReadPrepared([&](Prepared& statements) {
        return statements.Select(collection == Collection::Users ? statements.findUser : statements.findPlayer, userId);
    });
}

asio::awaitable<void> Store::SetUser(const std::string& userId, const std::string& record) {
    co_await connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO users VALUES (:id, :record) ON CONFLICT (id) DO UPDATE SET record = excluded.record",
            use(userId), use(record);
    });
}

asio::awaitable<void> Store::SetPlayer(const std::string& userId, int rating, const std::string& record) {
    co_await connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO players VALUES (:id, :rating, :record) "
               "ON CONFLICT (id) DO UPDATE SET rating = excluded.rating, record = excluded.record",
            use(userId), use(rating), use(record);
    });
}

asio::awaitable<Players> Store::QueryPlayers(int min, int max, int last) {
    if (connections->isSqlite) {  // it doesn't wait for another process
        co_return co_await connections->ReadPrepared([&](Prepared& statements) {
            std::tie(statements.min, statements.max, statements.last) = std::tuple(min, max, last);
            // In SQLite, vectors one row long come back empty once the statement is reset, so they have room for two;
            // the limit still gives at most `last` rows.
            statements.ids.resize(std::max(last, 2));
            statements.records.resize(std::max(last, 2));
            Players players;
            if (!statements.Run(statements.queryPlayers)) return players;
            players.reserve(statements.ids.size());
            for (size_t i = statements.ids.size(); i-- > 0;) {
                players.emplace_back(std::move(statements.ids[i]), std::move(statements.records[i]));
            }
            return players;
        });
    }
    const asio::any_io_executor loop = co_await asio::this_coro::executor;
    auto& pipelines = asio::use_service<Pipelines>(asio::query(loop, asio::execution::context));
    // A connection that PostgreSQL dropped, say for a restart, is noticed on its next query, which then goes again.
    for (bool isAgain = false;; isAgain = true) {
        const std::shared_ptr<Pipeline> pipeline = pipelines.To(loop, connections->keywords, connections->isQueryAway);
        try {
            co_return co_await pipeline->Query(min, max, last);
        } catch (const LostConnection&) {
            if (isAgain) throw;
        }
    }
}

asio::awaitable<void> Store::AddEvent(const std::string& player, const std::string& name,
                                      const std::string& parameters) {
    if (co_await HasOptedOut(player)) co_return;
    const long long now = std::time(nullptr);
    co_await connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO events VALUES (:player, :time, :name, :parameters)", use(player), use(now), use(name),
            use(parameters);
    });
    if (co_await HasOptedOut(player)) co_await OptOut(player);  // it came in between, and may have missed this event
}

asio::awaitable<void> Store::OptOut(const std::string& player) {
    co_await connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO opt_outs VALUES (:player) ON CONFLICT (player) DO NOTHING", use(player);
        sql << "DELETE FROM events WHERE player = :player", use(player);
    });
}

asio::awaitable<bool> Store::HasOptedOut(const std::string& player) {
    co_return co_await connections->ReadPrepared(
        [&](Prepared& statements) { return statements.Select(statements.findOptOut, player).has_value(); });
}

asio::awaitable<void> Store::AddFormRow(const std::string& form, const std::string& fields) {
    const long long now = std::time(nullptr);
    co_await connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO form_rows VALUES (:form, :time, :fields)", use(form), use(now), use(fields);
    });
}

long long Store::Execute(const std::string& statement) {
    long long number = 0;
    connections->WriteNow([&](soci::session& sql) {
        if (statement.starts_with("SELECT")) {
            sql << statement, into(number);
        } else {
            sql << statement;
        }
    });
    return number;
}

}  // namespace Brennik::Server
