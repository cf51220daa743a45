#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <soci/soci.h>

namespace Brennik::Server {

/// The reads and writes that the routes make most, each parsed and planned once on a connection.
struct Prepared {
    Prepared(soci::session& sql, bool isSqlite);

    /// Runs one of the single reads.
    std::optional<std::string> Select(soci::statement& statement, const std::string& value);

    /// Whether it gave rows. In SQLite a statement that may have more keeps the connection's snapshot of the
    /// database until it is reset, and later reads on that connection would miss every write since.
    bool Run(soci::statement& statement);
    /// Runs a write, and gives the number of rows that it changed.
    long long Change(soci::statement& statement);

    bool isSqlite;

    // What the statements are bound to, so declared before them.
    std::string key;
    std::string text;
    long long order = 0;  // of a record, as found
    long long nextOrder = 0;
    long long steps = 1;  // the writes that one statement makes of a record, each raising its order by one
    std::string record;   // as written
    int rating = 0;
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

    /// The writes of records: each lands only where the record's order is still `order`, or, for a new one, where there
    /// is none yet.
    struct Writes {
        Writes(soci::session& sql, Prepared& bound);

        /// A record with its order, for a write of it in the transaction in hand. PostgreSQL locks its row until that
        /// ends, so that the other writes of the record wait their turn for it rather than find the order moved;
        /// SQLite's writer holds the database's write lock already.
        soci::statement findUser;
        soci::statement findPlayer;
        soci::statement updateUser;
        soci::statement updatePlayer;
        soci::statement insertUser;
        soci::statement insertPlayer;
        /// A whole record over the one there, whatever its order, which each raises by `steps`, giving the order that
        /// it leaves in `nextOrder`. For PostgreSQL, and only in a transaction that is committed once it is made, as
        /// the record's row is then held until the end: a statement that PostgreSQL ran on its own later, its request
        /// told that it failed, would land over writes answered meanwhile.
        soci::statement replaceUser;
        soci::statement replacePlayer;
    };
    /// Prepared on the connection's first write of a record: PostgreSQL prepares a statement that changes a table only
    /// once it may change it, and the reads on that connection mustn't wait meanwhile for a lock that keeps writes out.
    Writes& RecordWrites();
    /// After one of them failed in PostgreSQL: SOCI keeps the copies of a failed statement's values until it is run
    /// again, and then loses them, so they are prepared anew, which frees them.
    void ForgetRecordWrites() { writes.reset(); }

private:
    void Reset(soci::statement& statement) const;

    soci::session& sql;
    std::unique_ptr<Writes> writes;
};

}  // namespace Brennik::Server
