#include "server/store.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include <libpq-fe.h>
#include <openssl/ssl.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/core/strings.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
using soci::into;
using soci::use;
using Players = std::vector<std::pair<std::string, std::string>>;

constexpr size_t ConnectionCount = 8;
constexpr long long MappedBytes = 1ll << 40;  // SQLite takes as much of it as it is built to allow
constexpr size_t MostKeptAccounts = 1 << 20;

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

/// SOCI looks for options of its own by cutting the address at each space and "=", which breaks an address in the URI
/// form, so libpq's own reading of it is handed on as plain keywords.
std::string KeywordsOf(const std::string& address) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(address.c_str(), &error),
                                                                               PQconninfoFree);
    if (!options) {
        const std::string reason(error ? Trim(error) : "the address can't be read");
        PQfreemem(error);
        throw std::invalid_argument(reason);
    }
    std::string keywords;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        const std::string_view value = option->val ? option->val : "";
        if (value.empty()) continue;
        if (value.find_first_of(" \t\n\r='\\") != std::string_view::npos) {
            throw std::invalid_argument(
                fmt::format("the {} in the address holds a space, a quote, = or \\", option->keyword));
        }
        keywords += fmt::format("{}{}={}", keywords.empty() ? "" : " ", option->keyword, value);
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

/// An event loop's own connection to PostgreSQL for the rating query, in its pipeline mode: each query is sent at
/// once, without waiting for the ones before it, and their answers come back in the same order. PostgreSQL then reads
/// and answers the queries of many requests each time it wakes, and the loop serves other connections meanwhile.
class Pipeline : public std::enable_shared_from_this<Pipeline> {
public:
    static constexpr const char* QueryName = "query_players";

    /// Connects, and so blocks the loop, once; throws when PostgreSQL can't be reached.
    Pipeline(const asio::any_io_executor& executor, const std::string& keywords)
        : connection(PQconnectdb(keywords.c_str()), PQfinish), socket(executor) {
        PGconn* const postgres = connection.get();
        if (PQstatus(postgres) != CONNECTION_OK) throw std::runtime_error(std::string(Trim(PQerrorMessage(postgres))));
        for (const char* setting : {"SET client_min_messages = WARNING", "SET plan_cache_mode = force_generic_plan"}) {
            Check(PQexec(postgres, setting), PGRES_COMMAND_OK);
        }
        // `Prepared::queryPlayers` in libpq's own placeholders, so that both stores answer alike.
        Check(PQprepare(postgres, QueryName,
                        "SELECT id, record FROM players WHERE rating BETWEEN $1::integer AND $2::integer "
                        "ORDER BY rating DESC, id DESC LIMIT $3::integer",
                        3, nullptr),
              PGRES_COMMAND_OK);
        if (PQsetnonblocking(postgres, 1) != 0 || PQenterPipelineMode(postgres) != 1) Fail();
        // The loop watches a copy of libpq's socket. libpq closes its own as soon as it finds the connection lost, and
        // the number may then go to another descriptor, which the loop would mistake for this one.
        const int watched = dup(PQsocket(postgres));
        if (watched < 0) throw std::system_error(errno, std::generic_category(), "can't watch the database's socket");
        socket.assign(watched);
    }

    bool IsBroken() const { return isBroken; }

    asio::awaitable<Players> Query(int min, int max, int last) {
        if (isBroken) throw LostConnection();
        co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr, Players)>(
            [this, min, max, last](auto answer) { Send({{min, max, last}, std::move(answer)}); }, asio::use_awaitable);
    }

private:
    struct Pending {
        std::array<int, 3> range;  // min, max and last
        asio::any_completion_handler<void(std::exception_ptr, Players)> answer;
        bool isAgain = false;
    };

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

    [[noreturn]] void Fail() const { throw std::runtime_error(std::string(Trim(PQerrorMessage(connection.get())))); }

    void Check(PGresult* result, ExecStatusType expected) const {
        const std::unique_ptr<PGresult, decltype(&PQclear)> owned(result, PQclear);
        if (PQresultStatus(result) != expected) Fail();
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
                    if (PQstatus(postgres) == CONNECTION_BAD) return Break();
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

    void Complete(std::exception_ptr error, Players players) {
        auto answer = std::move(waiting.front().answer);
        waiting.pop_front();
        asio::post(socket.get_executor(), [answer = std::move(answer), error, players = std::move(players)]() mutable {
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
    std::deque<Pending> waiting;  // sent, in their order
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

    explicit Pipelines(asio::execution_context& loop) : service(loop) {}
    void shutdown() override { byAddress.clear(); }

    std::unordered_map<std::string, std::shared_ptr<Pipeline>> byAddress;
};

}  // namespace

struct Store::Connections {
    template <class Work>
    auto Read(Work work) {
        return Lease([&](soci::session& sql, size_t) { return work(sql); });
    }

    /// Runs `work` with the statements prepared on the connection that it leases.
    template <class Work>
    auto ReadPrepared(Work work) {
        return Lease([&](soci::session& sql, size_t position) {
            if (!prepared[position]) prepared[position] = std::make_unique<Prepared>(sql, isSqlite);
            return work(*prepared[position]);
        });
    }

    /// SQLite has one writer at a time, and a queue here is much quicker than its own sleeping and trying again.
    template <class Work>
    void Write(Work work) {
        const std::unique_lock turn = isSqlite ? std::unique_lock(writing) : std::unique_lock<std::mutex>();
        Read(work);
    }

    template <class Work>
    auto Lease(Work work) {
        struct Leased {
            ~Leased() { pool.give_back(position); }
            soci::connection_pool& pool;
            size_t position;
        };
        const Leased leased{pool, pool.lease()};
        const size_t position = leased.position;
        soci::session& sql = pool.at(position);
        try {
            return work(sql, position);
        } catch (const soci::soci_error&) {
            if (!isSqlite && !sql.is_connected()) {  // for the next request
                prepared[position].reset();
                sql.reconnect();
            }
            throw;
        }
    }

    bool isSqlite = false;
    std::string keywords;  // of PostgreSQL
    soci::connection_pool pool{ConnectionCount};
    std::array<std::unique_ptr<Prepared>, ConnectionCount> prepared;
    std::mutex writing;

    /// A token's account never changes, so any server may keep what it has found.
    std::shared_mutex accountsLock;
    std::unordered_map<std::string, std::string> accounts;  // by the hash of the token
};

Store::Store(const std::string& database) : connections(std::make_unique<Connections>()) {
    constexpr std::string_view SqlitePrefix = "sqlite:";
    connections->isSqlite = database.starts_with(SqlitePrefix);
    if (!connections->isSqlite && !database.starts_with("postgresql://")) {
        throw std::invalid_argument("expected sqlite:FILE or postgresql://...");
    }
    const std::string& keywords = connections->keywords = connections->isSqlite ? "" : KeywordsOf(database);
    for (size_t i = 0; i < ConnectionCount; ++i) {
        soci::session& sql = connections->pool.at(i);
        if (connections->isSqlite) {
            sql.open("sqlite3", "db=\"" + database.substr(SqlitePrefix.size()) + "\" timeout=10 synchronous=FULL");
            std::string mode;
            sql << "PRAGMA journal_mode = WAL", into(mode);
            // Pages are then read where the file is mapped, rather than copied into each connection's cache.
            long long mapped = 0;
            sql << "PRAGMA mmap_size = " << MappedBytes, into(mapped);
        } else {
            sql.open("postgresql", keywords);
            sql << "SET client_min_messages = WARNING";
            // Its prepared statements would otherwise be planned anew for each new range of ratings.
            sql << "SET plan_cache_mode = force_generic_plan";
        }
    }
    for (const std::string& statement : Split(Schema, ';')) Execute(statement);
    Execute(std::string(connections->isSqlite ? SqliteRatingIndex : PostgresRatingIndex));
}

Store::~Store() = default;

void Store::AddAccount(const std::string& userId, const std::string& tokenHash) {
    connections->Write(
        [&](soci::session& sql) { sql << "INSERT INTO accounts VALUES (:hash, :id)", use(tokenHash), use(userId); });
}

std::optional<std::string> Store::FindAccount(const std::string& tokenHash) {
    {
        const std::shared_lock reading(connections->accountsLock);
        const auto found = connections->accounts.find(tokenHash);
        if (found != connections->accounts.end()) return found->second;
    }
    std::optional<std::string> id = connections->ReadPrepared(
        [&](Prepared& statements) { return statements.Select(statements.findAccount, tokenHash); });
    if (id) {
        const std::unique_lock writing(connections->accountsLock);
        if (connections->accounts.size() >= MostKeptAccounts) connections->accounts.clear();
        connections->accounts.emplace(tokenHash, *id);
    }
    return id;
}

std::optional<std::string> Store::GetRecord(Collection collection, const std::string& userId) {
    return connections->ReadPrepared([&](Prepared& statements) {
        return statements.Select(collection == Collection::Users ? statements.findUser : statements.findPlayer, userId);
    });
}

void Store::SetUser(const std::string& userId, const std::string& record) {
    connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO users VALUES (:id, :record) ON CONFLICT (id) DO UPDATE SET record = excluded.record",
            use(userId), use(record);
    });
}

void Store::SetPlayer(const std::string& userId, int rating, const std::string& record) {
    connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO players VALUES (:id, :rating, :record) "
               "ON CONFLICT (id) DO UPDATE SET rating = excluded.rating, record = excluded.record",
            use(userId), use(rating), use(record);
    });
}

std::vector<std::pair<std::string, std::string>> Store::QueryPlayers(int min, int max, int last) {
    return connections->ReadPrepared([&](Prepared& statements) {
        std::tie(statements.min, statements.max, statements.last) = std::tuple(min, max, last);
        // In SQLite, vectors one row long come back empty once the statement is reset, so they have room for two;
        // the limit still gives at most `last` rows.
        statements.ids.resize(std::max(last, 2));
        statements.records.resize(std::max(last, 2));
        std::vector<std::pair<std::string, std::string>> players;
        if (!statements.Run(statements.queryPlayers)) return players;
        players.reserve(statements.ids.size());
        for (size_t i = statements.ids.size(); i-- > 0;) {
            players.emplace_back(std::move(statements.ids[i]), std::move(statements.records[i]));
        }
        return players;
    });
}

asio::awaitable<Players> Store::QueryPlayersOnLoop(int min, int max, int last) {
    if (connections->isSqlite) co_return QueryPlayers(min, max, last);  // it doesn't wait for another process
    const asio::any_io_executor loop = co_await asio::this_coro::executor;
    auto& pipelines = asio::use_service<Pipelines>(asio::query(loop, asio::execution::context)).byAddress;
    // A connection that PostgreSQL dropped, say for a restart, is noticed on its next query, which then goes again.
    for (bool isAgain = false;; isAgain = true) {
        std::shared_ptr<Pipeline>& kept = pipelines[connections->keywords];
        if (!kept || kept->IsBroken()) kept = std::make_shared<Pipeline>(loop, connections->keywords);
        const std::shared_ptr<Pipeline> pipeline = kept;
        try {
            co_return co_await pipeline->Query(min, max, last);
        } catch (const LostConnection&) {
            if (isAgain) throw;
        }
    }
}

void Store::AddEvent(const std::string& player, const std::string& name, const std::string& parameters) {
    if (HasOptedOut(player)) return;
    const long long now = std::time(nullptr);
    connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO events VALUES (:player, :time, :name, :parameters)", use(player), use(now), use(name),
            use(parameters);
    });
    if (HasOptedOut(player)) OptOut(player);  // it came in between, and may have missed this event
}

void Store::OptOut(const std::string& player) {
    connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO opt_outs VALUES (:player) ON CONFLICT (player) DO NOTHING", use(player);
        sql << "DELETE FROM events WHERE player = :player", use(player);
    });
}

bool Store::HasOptedOut(const std::string& player) {
    return connections->ReadPrepared(
        [&](Prepared& statements) { return statements.Select(statements.findOptOut, player).has_value(); });
}

void Store::AddFormRow(const std::string& form, const std::string& fields) {
    const long long now = std::time(nullptr);
    connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO form_rows VALUES (:form, :time, :fields)", use(form), use(now), use(fields);
    });
}

long long Store::Execute(const std::string& statement) {
    long long number = 0;
    connections->Write([&](soci::session& sql) {
        if (statement.starts_with("SELECT")) {
            sql << statement, into(number);
        } else {
            sql << statement;
        }
    });
    return number;
}

}  // namespace Brennik::Server
