#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace Brennik::Server {

enum class Collection { Users, Players };

/// All that the server knows, in SQLite or PostgreSQL. Any thread may call it; a failure of the database throws. A
/// write is on disk when its call returns.
class Store {
public:
    /// "sqlite:FILE" or "postgresql://...". Makes the tables that are missing.
    explicit Store(const std::string& database);
    ~Store();

    void AddAccount(const std::string& userId, const std::string& tokenHash);
    std::optional<std::string> FindAccount(const std::string& tokenHash);

    /// Records are JSON.
    std::optional<std::string> GetRecord(Collection collection, const std::string& userId);
    void SetUser(const std::string& userId, const std::string& record);
    void SetPlayer(const std::string& userId, int rating, const std::string& record);
    /// The ids and records of the `last` highest ratings from `min` to `max`, lowest first, with ties by id.
    std::vector<std::pair<std::string, std::string>> QueryPlayers(int min, int max, int last);
    /// The same, on the caller's event loop. With PostgreSQL the loop goes on serving while the database answers, and
    /// the queries of all the requests on that loop travel one after another on a connection of its own.
    boost::asio::awaitable<std::vector<std::pair<std::string, std::string>>> QueryPlayersOnLoop(int min, int max,
                                                                                                int last);

    /// Drops it when the player has opted out.
    void AddEvent(const std::string& player, const std::string& name, const std::string& parameters);
    /// Opting out also deletes the player's events.
    void OptOut(const std::string& player);
    bool HasOptedOut(const std::string& player);
    void AddFormRow(const std::string& form, const std::string& fields);

    /// For an operator's tools and for tests: runs a statement and gives the number that it selects, if any.
    long long Execute(const std::string& statement);

private:
    struct Connections;
    std::unique_ptr<Connections> connections;
};

}  // namespace Brennik::Server
