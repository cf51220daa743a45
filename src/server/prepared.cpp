#include "server/prepared.h"

#include <soci/sqlite3/soci-sqlite3.h>

namespace Brennik::Server {

using soci::into;
using soci::use;

Prepared::Prepared(soci::session& sql, bool isSqlite)
    : isSqlite(isSqlite),
      findAccount((sql.prepare << "SELECT id FROM accounts WHERE token_hash = :hash", use(key), into(text))),
      findUser((sql.prepare << "SELECT record FROM users WHERE id = :id", use(key), into(text))),
      findPlayer((sql.prepare << "SELECT record FROM players WHERE id = :id", use(key), into(text))),
      findOptOut((sql.prepare << "SELECT player FROM opt_outs WHERE player = :player", use(key), into(text))),
      queryPlayers((sql.prepare << "SELECT id, record FROM players WHERE rating BETWEEN :min AND :max "
                                   "ORDER BY rating DESC, id DESC LIMIT :last",
                    use(min), use(max), use(last), into(ids), into(records))) {}

std::optional<std::string> Prepared::Select(soci::statement& statement, const std::string& value) {
    key = value;
    const bool found = Run(statement);
    return found ? std::optional(std::move(text)) : std::nullopt;
}

bool Prepared::Run(soci::statement& statement) {
    const bool found = statement.execute(true);
    if (isSqlite) {
        sqlite_api::sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(statement.get_backend())->stmt_);
    }
    return found;
}

}  // namespace Brennik::Server
