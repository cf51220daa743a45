#include "server/store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>
#include <mutex>
#include <shared_mutex>
#include <tuple>
#include <unordered_map>

#include <soci/postgresql/soci-postgresql.h>

#include "engine/core/strings.h"
#include "server/connection_pool.h"
#include "server/failure.h"
#include "server/pipeline.h"
#include "server/postgres.h"
#include "server/record_line.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
using soci::into;
using soci::use;
using Statements = std::function<Prepared&()>;

constexpr size_t MostKeptAccounts = 1 << 20;
constexpr size_t MostKeptOrders = 1 << 20;  // of each collection

constexpr std::string_view Schema = R"(
CREATE TABLE IF NOT EXISTS accounts (token_hash TEXT PRIMARY KEY, id TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, record TEXT NOT NULL, arrival BIGINT NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY, rating INTEGER NOT NULL, record TEXT NOT NULL, arrival BIGINT NOT NULL DEFAULT 0);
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

/// The tables of records, which a database made before their writes kept their order lacks the column `arrival` of.
constexpr std::array RecordTables{"users", "players"};

constexpr std::string_view SqlitePrefix = "sqlite:";

bool IsSqlite(const std::string& database) { return database.starts_with(SqlitePrefix); }

/// What the pool opens: an SQLite file's path, or PostgreSQL's address as keywords.
std::string Target(const std::string& database) {
    if (IsSqlite(database)) return database.substr(SqlitePrefix.size());
    if (!database.starts_with("postgresql://") && !database.starts_with("postgres://")) {
        throw std::invalid_argument("expected sqlite:FILE or postgresql://...");
    }
    return KeywordsOf(database);
}

/// The statements of a collection's records.
struct RecordStatements {
    soci::statement Prepared::Writes::* find;
    soci::statement Prepared::Writes::* update;
    soci::statement Prepared::Writes::* insert;
    soci::statement Prepared::Writes::* replace;
};

RecordStatements StatementsOf(Collection collection) {
    using Writes = Prepared::Writes;
    return collection == Collection::Users
               ? RecordStatements{&Writes::findUser, &Writes::updateUser, &Writes::insertUser, &Writes::replaceUser}
               : RecordStatements{&Writes::findPlayer, &Writes::updatePlayer, &Writes::insertPlayer,
                                  &Writes::replacePlayer};
}

/// What the record's writes are bound to, for a record found with `order` (none for a record that isn't there).
void Bind(Prepared& prepared, const std::string& id, Store::Written written, std::optional<long long> order) {
    prepared.key = id;
    prepared.record = std::move(written.record);
    prepared.rating = written.rating;
    prepared.order = order.value_or(0);
    prepared.nextOrder = prepared.order + prepared.steps;
}

/// Writes the change made on `found` where the record's order is still `order`, and gives the order that it left, or
/// nothing when another write came first.
std::optional<long long> WriteOver(Prepared& prepared, Collection collection, const std::string& id,
                                   const Store::Change& change, const std::optional<std::string>& found,
                                   std::optional<long long> order) {
    const RecordStatements statements = StatementsOf(collection);
    Bind(prepared, id, change(found), order);
    Prepared::Writes& writes = prepared.RecordWrites();
    if (prepared.Change(order ? writes.*statements.update : writes.*statements.insert) != 1) return std::nullopt;
    return prepared.nextOrder;
}

/// In the transaction in hand, writes the change and gives the order that it left. A change that needs the record
/// finds it locked; in PostgreSQL a whole record is written over the one there at once, which locks it as well, while
/// SQLite, whose writer holds the database already, reads the order first, as its writes that give back a value are
/// much slower. Only a record that another write made meanwhile is written again, then with its row locked too.
long long WriteLocked(Prepared& prepared, Collection collection, const std::string& id, const Store::Change& change,
                      bool needsFound) {
    const RecordStatements statements = StatementsOf(collection);
    Prepared::Writes& writes = prepared.RecordWrites();
    const auto end = Store::Clock::now() + StatementTime;
    for (;;) {
        std::optional<long long> left;
        if (needsFound || prepared.isSqlite) {
            const std::optional<std::string> found = prepared.Select(writes.*statements.find, id);
            left = WriteOver(prepared, collection, id, change, found,
                             found ? std::optional(prepared.order) : std::nullopt);
        } else {
            Bind(prepared, id, change(std::nullopt), std::nullopt);
            if (prepared.Run(writes.*statements.replace)) return prepared.nextOrder;
            if (prepared.Change(writes.*statements.insert) == 1) return prepared.nextOrder;
        }
        if (left) return *left;
        if (Store::Clock::now() > end) throw StoreFailure(Failure::Kind::KeptChanging);
    }
}

/// A failed statement ends PostgreSQL's transaction, and every later one on that connection would fail until it is
/// rolled back. A cancel that the call's watch sent late may end the first rollback too.
void EndTransaction(soci::session& sql) {
    PGconn* const connection = static_cast<soci::postgresql_session_backend*>(sql.get_backend())->conn_;
    for (int attempt = 0;
         attempt < 2 && PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) != PQTRANS_IDLE;
         ++attempt) {
        try {
            sql.rollback();
        } catch (const soci::soci_error&) {
        }
    }
}

/// Writes the change where the record's order is the one that it was made on, and gives the order that it left. With
/// an order known (none for a record that isn't there), it first tries that, which reads nothing, for a change that
/// needs nothing found. Otherwise, or when another write came first, it waits its turn for the record: PostgreSQL's
/// transaction holds the record's row from its first statement on, and is committed only once its write has been
/// made, so a statement that is cut off and goes on later can't commit; SQLite's writer holds the database's write
/// lock for its whole transaction.
long long WriteInOrderOnce(soci::session& sql, Prepared& prepared, Collection collection, const std::string& id,
                           const Store::Change& change, bool needsFound,
                           std::optional<std::optional<long long>> known) {
    if (known) {
        if (const std::optional<long long> left = WriteOver(prepared, collection, id, change, std::nullopt, *known)) {
            return *left;
        }
    }
    if (prepared.isSqlite) return WriteLocked(prepared, collection, id, change, needsFound);
    try {
        sql.begin();
        const long long left = WriteLocked(prepared, collection, id, change, needsFound);
        sql.commit();
        return left;
    } catch (...) {
        EndTransaction(sql);
        throw;
    }
}

/// The same, and after a failed statement it forgets the record's statements, as SOCI keeps the copies of their values.
long long WriteInOrder(soci::session& sql, Prepared& prepared, Collection collection, const std::string& id,
                       const Store::Change& change, bool needsFound, std::optional<std::optional<long long>> known) {
    try {
        return WriteInOrderOnce(sql, prepared, collection, id, change, needsFound, known);
    } catch (const soci::soci_error&) {
        prepared.ForgetRecordWrites();
        throw;
    }
}

}  // namespace

struct Store::Connections {
    explicit Connections(const std::string& database)
        : pool(IsSqlite(database), Target(database)),
          keywords(IsSqlite(database) ? "" : Target(database)),
          line(pool, WriteInOrder) {}

    /// A single read with the statements prepared on the connection.
    asio::awaitable<std::optional<std::string>> Select(soci::statement Prepared::* statement, const std::string& key,
                                                       Clock::time_point waitUntil = LeaseEnd()) {
        std::optional<std::string> found;
        co_await pool.Run(
            [&](soci::session&, const Statements& statements) {
                Prepared& prepared = statements();
                found = prepared.Select(prepared.*statement, key);
            },
            false, waitUntil);
        co_return found;
    }

    asio::awaitable<void> Write(Clock::time_point waitUntil, const std::function<void(soci::session&)>& work) {
        co_await pool.Run([&](soci::session& sql, const Statements&) { work(sql); }, true, waitUntil);
    }

    asio::awaitable<void> Write(const std::function<void(soci::session&)>& work) { co_await Write(LeaseEnd(), work); }

    /// In PostgreSQL through the record's line; SQLite's writer takes all the writes that wait into its one
    /// transaction already.
    asio::awaitable<void> SetRecord(Collection collection, const std::string& id, Change change, bool needsFound,
                                    Clock::time_point waitUntil) {
        if (pool.IsSqlite()) {
            co_await SetRecordAlone(collection, id, change, needsFound, waitUntil);
        } else {
            co_await line.Set(collection, id, std::move(change), needsFound, waitUntil);
        }
    }

    asio::awaitable<void> SetRecordAlone(Collection collection, const std::string& id, const Change& change,
                                         bool needsFound, Clock::time_point waitUntil) {
        auto& known = orders[size_t(collection)];
        std::optional<std::optional<long long>> order;
        {
            const std::lock_guard locked(ordersLock);
            // The order that this server last left is most often still the record's, which spares a write the read,
            // unless another of its writes of the record is under way and will move it.
            if (++writing[size_t(collection)][id] == 1 && !needsFound) {
                const auto found = known.find(id);
                order.emplace(found == known.end() ? std::nullopt : std::optional(found->second));
            }
        }
        long long left = 0;
        try {
            co_await pool.Run(
                [&](soci::session& sql, const Statements& statements) {
                    Prepared& prepared = statements();
                    prepared.steps = 1;
                    left = WriteInOrder(sql, prepared, collection, id, change, needsFound, order);
                },
                true, waitUntil);
        } catch (...) {
            const std::lock_guard locked(ordersLock);
            Leave(collection, id);
            throw;
        }
        const std::lock_guard locked(ordersLock);
        Leave(collection, id);
        if (known.size() >= MostKeptOrders) known.clear();
        long long& kept = known[id];
        kept = std::max(kept, left);
    }

    /// A write of the record has ended. The lock of the orders is held.
    void Leave(Collection collection, const std::string& id) {
        auto& running = writing[size_t(collection)];
        if (const auto found = running.find(id); --found->second == 0) running.erase(found);
    }

    ConnectionPool pool;
    std::string keywords;  // of PostgreSQL
    /// The last attempt of a loop to connect for the rating query failed.
    std::atomic<bool> isQueryAway = false;

    /// A token's account never changes, so any server may keep what it has found.
    std::shared_mutex accountsLock;
    std::unordered_map<std::string, std::string> accounts;  // by the hash of the token

    std::mutex ordersLock;
    /// In SQLite, of the records that this server wrote last, by collection and id. Another's writes may have raised
    /// them since.
    std::array<std::unordered_map<std::string, long long>, 2> orders;
    /// How many writes of each record this server has under way in SQLite, by collection and id.
    std::array<std::unordered_map<std::string, int>, 2> writing;
    /// PostgreSQL's writes of records.
    RecordLine line;
};

Store::Store(const std::string& database) : connections(std::make_unique<Connections>(database)) {
    for (const std::string& statement : Split(Schema, ';')) Execute(statement);
    const bool isSqlite = connections->pool.IsSqlite();
    for (const std::string table : RecordTables) {
        const auto hasArrival = [&] {
            return Execute(
                       isSqlite
                           ? fmt::format("SELECT count(*) FROM pragma_table_info('{}') WHERE name = 'arrival'", table)
                           : fmt::format("SELECT count(*) FROM information_schema.columns WHERE table_name = "
                                         "'{}' AND column_name = 'arrival' AND table_schema = current_schema()",
                                         table)) > 0;
        };
        if (hasArrival()) continue;
        // Another server may add it at the same time. Without it, every write of a record would fail.
        try {
            Execute(fmt::format("ALTER TABLE {} ADD COLUMN arrival BIGINT NOT NULL DEFAULT 0", table));
        } catch (const std::exception& error) {
            if (!hasArrival()) {
                throw std::runtime_error(fmt::format(
                    "can't add the column arrival, which keeps the order of its records' writes, to the table {}: {}",
                    table, error.what()));
            }
        }
    }
    Execute(std::string(connections->pool.IsSqlite() ? SqliteRatingIndex : PostgresRatingIndex));
    if (!connections->pool.IsSqlite()) connections->pool.StartMending();
}

Store::~Store() = default;

void Store::Stop() { connections->pool.Stop(); }

void Store::Close() { connections->pool.Close(); }

asio::awaitable<void> Store::AddAccount(const std::string& userId, const std::string& tokenHash) {
    co_await connections->Write(
        [&](soci::session& sql) { sql << "INSERT INTO accounts VALUES (:hash, :id)", use(tokenHash), use(userId); });
}

asio::awaitable<std::optional<std::string>> Store::FindAccount(const std::string& tokenHash,
                                                               Clock::time_point waitUntil) {
    {
        const std::shared_lock reading(connections->accountsLock);
        const auto found = connections->accounts.find(tokenHash);
        if (found != connections->accounts.end()) co_return found->second;
    }
    std::optional<std::string> id = co_await connections->Select(&Prepared::findAccount, tokenHash, waitUntil);
    if (id) {
        const std::unique_lock writing(connections->accountsLock);
        if (connections->accounts.size() >= MostKeptAccounts) connections->accounts.clear();
        connections->accounts.emplace(tokenHash, *id);
    }
    co_return id;
}

asio::awaitable<std::optional<std::string>> Store::GetRecord(Collection collection, const std::string& userId,
                                                             Clock::time_point waitUntil) {
    co_return co_await connections->Select(
        collection == Collection::Users ? &Prepared::findUser : &Prepared::findPlayer, userId, waitUntil);
}

Store::Clock::time_point Store::LeaseEnd() { return Clock::now() + ConnectionPool::LeaseTime; }

asio::awaitable<void> Store::SetUser(const std::string& userId, const std::string& record,
                                     Clock::time_point waitUntil) {
    co_await connections->SetRecord(
        Collection::Users, userId, [record](const std::optional<std::string>&) { return Written{record}; }, false,
        waitUntil);
}

asio::awaitable<void> Store::SetPlayer(const std::string& userId, int rating, const std::string& record,
                                       Clock::time_point waitUntil) {
    co_await connections->SetRecord(
        Collection::Players, userId,
        [record, rating](const std::optional<std::string>&) { return Written{record, rating}; }, false, waitUntil);
}

asio::awaitable<void> Store::ChangeRecord(Collection collection, const std::string& userId, Change change,
                                          Clock::time_point waitUntil) {
    co_await connections->SetRecord(collection, userId, std::move(change), true, waitUntil);
}

asio::awaitable<Players> Store::QueryPlayers(int min, int max, int last, Clock::time_point waitUntil) {
    if (!connections->pool.IsSqlite()) {
        co_return co_await QueryOnPipeline(connections->keywords, connections->isQueryAway, min, max, last);
    }
    Players players;
    co_await connections->pool.Run(
        [&](soci::session&, const Statements& prepared) {
            Prepared& statements = prepared();
            std::tie(statements.min, statements.max, statements.last) = std::tuple(min, max, last);
            // In SQLite, vectors one row long come back empty once the statement is reset, so they have room for two;
            // the limit still gives at most `last` rows.
            statements.ids.resize(std::max(last, 2));
            statements.records.resize(std::max(last, 2));
            if (!statements.Run(statements.queryPlayers)) return;
            players.reserve(statements.ids.size());
            for (size_t i = statements.ids.size(); i-- > 0;) {
                players.emplace_back(std::move(statements.ids[i]), std::move(statements.records[i]));
            }
        },
        false, waitUntil);
    co_return players;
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
    co_return (co_await connections->Select(&Prepared::findOptOut, player)).has_value();
}

asio::awaitable<void> Store::AddFormRow(const std::string& form, const std::string& fields) {
    const long long now = std::time(nullptr);
    co_await connections->Write([&](soci::session& sql) {
        sql << "INSERT INTO form_rows VALUES (:form, :time, :fields)", use(form), use(now), use(fields);
    });
}

long long Store::Execute(const std::string& statement) {
    long long number = 0;
    connections->pool.RunNow([&](soci::session& sql, const Statements&) {
        if (statement.starts_with("SELECT")) {
            sql << statement, into(number);
        } else {
            sql << statement;
        }
    });
    return number;
}

}  // namespace Brennik::Server
