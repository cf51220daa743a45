#include "server/store.h"

#include <algorithm>
#include <ctime>
#include <mutex>

#include <libpq-fe.h>
#include <soci/soci.h>

#include "engine/core/strings.h"

namespace Brennik::Server {
namespace {

using soci::into;
using soci::use;

constexpr size_t ConnectionCount = 8;

constexpr std::string_view Schema = R"(
CREATE TABLE IF NOT EXISTS accounts (token_hash TEXT PRIMARY KEY, id TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, rating INTEGER NOT NULL, record TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS players_by_rating ON players (rating, id);
CREATE TABLE IF NOT EXISTS events (player TEXT NOT NULL, time BIGINT, name TEXT NOT NULL, parameters TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_player ON events (player);
CREATE TABLE IF NOT EXISTS opt_outs (player TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS form_rows (form TEXT NOT NULL, time BIGINT, fields TEXT NOT NULL))";

std::optional<std::string> SelectText(soci::session& sql, const char* statement, const std::string& key) {
    std::string text;
    sql << statement, use(key), into(text);
    return sql.got_data() ? std::optional(text) : std::nullopt;
}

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

}  // namespace

struct Store::Connections {
    template <class Work>
    auto Read(Work work) {
        soci::session sql(pool);
        try {
            return work(sql);
        } catch (const soci::soci_error&) {
            if (!isSqlite && !sql.is_connected()) sql.reconnect();  // for the next request
            throw;
        }
    }

    /// SQLite has one writer at a time, and a queue here is much quicker than its own sleeping and trying again.
    template <class Work>
    void Write(Work work) {
        const std::unique_lock turn = isSqlite ? std::unique_lock(writing) : std::unique_lock<std::mutex>();
        Read(work);
    }

    bool isSqlite = false;
    soci::connection_pool pool{ConnectionCount};
    std::mutex writing;
};

Store::Store(const std::string& database) : connections(std::make_unique<Connections>()) {
    constexpr std::string_view SqlitePrefix = "sqlite:";
    connections->isSqlite = database.starts_with(SqlitePrefix);
    if (!connections->isSqlite && !database.starts_with("postgresql://")) {
        throw std::invalid_argument("expected sqlite:FILE or postgresql://...");
    }
    const std::string keywords = connections->isSqlite ? "" : KeywordsOf(database);
    for (size_t i = 0; i < ConnectionCount; ++i) {
        soci::session& sql = connections->pool.at(i);
        if (connections->isSqlite) {
            sql.open("sqlite3", "db=\"" + database.substr(SqlitePrefix.size()) + "\" timeout=10 synchronous=FULL");
            std::string mode;
            sql << "PRAGMA journal_mode = WAL", into(mode);
        } else {
            sql.open("postgresql", keywords);
            sql << "SET client_min_messages = WARNING";
        }
    }
    for (const std::string& statement : Split(Schema, ';')) Execute(statement);
}

Store::~Store() = default;

void Store::AddAccount(const std::string& userId, const std::string& tokenHash) {
    connections->Write(
        [&](soci::session& sql) { sql << "INSERT INTO accounts VALUES (:hash, :id)", use(tokenHash), use(userId); });
}

std::optional<std::string> Store::FindAccount(const std::string& tokenHash) {
    return connections->Read([&](soci::session& sql) {
        return SelectText(sql, "SELECT id FROM accounts WHERE token_hash = :hash", tokenHash);
    });
}

std::optional<std::string> Store::GetRecord(Collection collection, const std::string& userId) {
    const char* statement = collection == Collection::Users ? "SELECT record FROM users WHERE id = :id"
                                                            : "SELECT record FROM players WHERE id = :id";
    return connections->Read([&](soci::session& sql) { return SelectText(sql, statement, userId); });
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
    std::vector<std::string> ids(last);
    std::vector<std::string> records(last);
    connections->Read([&](soci::session& sql) {
        sql << "SELECT id, record FROM players WHERE rating BETWEEN :min AND :max ORDER BY rating DESC, id DESC LIMIT "
               ":last",
            use(min), use(max), use(last), into(ids), into(records);
    });
    std::vector<std::pair<std::string, std::string>> players;
    for (size_t i = ids.size(); i-- > 0;) players.emplace_back(std::move(ids[i]), std::move(records[i]));
    return players;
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
    return connections->Read([&](soci::session& sql) {
        return SelectText(sql, "SELECT player FROM opt_outs WHERE player = :player", player).has_value();
    });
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
