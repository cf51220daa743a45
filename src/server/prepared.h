#pragma once

#include <optional>
#include <string>
#include <vector>

#include <soci/soci.h>

namespace Brennik::Server {

/// The reads that the routes make most, each parsed and planned once on a connection.
struct Prepared {
    Prepared(soci::session& sql, bool isSqlite);

    /// Runs one of the single reads.
    std::optional<std::string> Select(soci::statement& statement, const std::string& value);

    /// Whether it gave rows. In SQLite a statement that may have more keeps the connection's snapshot of the
    /// database until it is reset, and later reads on that connection would miss every write since.
    bool Run(soci::statement& statement);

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

}  // namespace Brennik::Server
