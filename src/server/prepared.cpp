/*
 * Keeps SOCI statements prepared on one session and runs them through fields that they are bound
 * to. A caller sets the input fields, runs a statement through Select, Run or Change, and reads
 * the output fields before the next run overwrites them. Reads are prepared at construction, and
 * the writes of records on the first call of RecordWrites. As the statements share these fields,
 * only one can be in use at a time.
 */
#include "server/prepared.h"

#include <soci/sqlite3/soci-sqlite3.h>

namespace Brennik::Server {

using soci::into;
using soci::use;

// SOCI binds to the addresses of these fields, so the object must stay where it was built. For
// queryPlayers, the size of ids and records limits the rows fetched, and SOCI shrinks both to the
// rows that came, so they need their size set again before each run. Ordering by id after rating
// keeps players of equal rating in a fixed order.
Prepared::Prepared(soci::session& sql, bool isSqlite)
    : isSqlite(isSqlite),
      findAccount((sql.prepare << "SELECT id FROM accounts WHERE token_hash = :hash", use(key), into(text))),
      findUser((sql.prepare << "SELECT record FROM users WHERE id = :id", use(key), into(text))),
      findPlayer((sql.prepare << "SELECT record FROM players WHERE id = :id", use(key), into(text))),
      findOptOut((sql.prepare << "SELECT player FROM opt_outs WHERE player = :player", use(key), into(text))),
      queryPlayers((sql.prepare << "SELECT id, record FROM players WHERE rating BETWEEN :min AND :max "
                                   "ORDER BY rating DESC, id DESC LIMIT :last",
                    use(min), use(max), use(last), into(ids), into(records))),
      sql(sql) {}

// With a record found at order 7, an update with nextOrder 8 changes one row, or none if another
// write has moved the order since. An insert likewise changes none when the id is taken. A replace
// with steps 3 takes 7 to 10 and returns 10 in nextOrder. SQLite has no FOR UPDATE, so its reads
// go without.
Prepared::Writes::Writes(soci::session& sql, Prepared& bound)
    : findUser((sql.prepare << std::string("SELECT record, arrival FROM users WHERE id = :id") +
                                   (bound.isSqlite ? "" : " FOR UPDATE"),
                use(bound.key), into(bound.text), into(bound.order))),
      findPlayer((sql.prepare << std::string("SELECT record, arrival FROM players WHERE id = :id") +
                                     (bound.isSqlite ? "" : " FOR UPDATE"),
                  use(bound.key), into(bound.text), into(bound.order))),
      updateUser(
          (sql.prepare << "UPDATE users SET record = :record, arrival = :next WHERE id = :id AND arrival = :order",
           use(bound.record), use(bound.nextOrder), use(bound.key), use(bound.order))),
      updatePlayer((sql.prepare << "UPDATE players SET rating = :rating, record = :record, arrival = :next "
                                   "WHERE id = :id AND arrival = :order",
                    use(bound.rating), use(bound.record), use(bound.nextOrder), use(bound.key), use(bound.order))),
      insertUser((sql.prepare << "INSERT INTO users (id, record, arrival) VALUES (:id, :record, :next) "
                                 "ON CONFLICT (id) DO NOTHING",
                  use(bound.key), use(bound.record), use(bound.nextOrder))),
      insertPlayer((sql.prepare << "INSERT INTO players (id, rating, record, arrival) VALUES (:id, :rating, :record, "
                                   ":next) ON CONFLICT (id) DO NOTHING",
                    use(bound.key), use(bound.rating), use(bound.record), use(bound.nextOrder))),
      replaceUser((sql.prepare << "UPDATE users SET record = :record, arrival = arrival + :steps WHERE id = :id "
                                  "RETURNING arrival",
                   use(bound.record), use(bound.steps), use(bound.key), into(bound.nextOrder))),
      replacePlayer((sql.prepare << "UPDATE players SET rating = :rating, record = :record, arrival = arrival + "
                                    ":steps WHERE id = :id RETURNING arrival",
                     use(bound.rating), use(bound.record), use(bound.steps), use(bound.key), into(bound.nextOrder))) {}

Prepared::Writes& Prepared::RecordWrites() {
    // Also prepares them anew after ForgetRecordWrites, which leaves references from earlier calls
    // dangling.
    if (!writes) writes = std::make_unique<Writes>(sql, *this);
    return *writes;
}

std::optional<std::string> Prepared::Select(soci::statement& statement, const std::string& value) {
    key = value;
    const bool found = Run(statement);
    // Moved out rather than copied, as the next read fills text again.
    return found ? std::optional(std::move(text)) : std::nullopt;
}

long long Prepared::Change(soci::statement& statement) {
    statement.execute(true);
    // Zero is how a caller learns that the order no longer matched or the id was already there.
    const long long changed = statement.get_affected_rows();
    Reset(statement);
    return changed;
}

bool Prepared::Run(soci::statement& statement) {
    // Passing true fetches into the bound fields at once, so the values are already there when the
    // reset ends the read.
    const bool found = statement.execute(true);
    Reset(statement);
    return found;
}

void Prepared::Reset(soci::statement& statement) const {
    if (isSqlite) {
        // The cast holds only for a SQLite session, so isSqlite must match the session given to
        // the constructor.
        sqlite_api::sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(statement.get_backend())->stmt_);
    }
}

}  // namespace Brennik::Server
