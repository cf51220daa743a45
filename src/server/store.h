#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace Brennik::Server {

enum class Collection { Users, Players };

/// All that the server knows, in SQLite or PostgreSQL. A failure of the database throws, most often a `StoreFailure`
/// that says why in words of the store's own. A write is on disk when its call returns.
///
/// Its calls are awaited on an event loop, which goes on serving meanwhile: the database's work is done on threads of
/// the store's own, or, for the rating query in PostgreSQL, sent from the loop without waiting. A call fails once its
/// time is over, or its request's, which cancels the coroutine that awaits it. While PostgreSQL can't be reached, a
/// call fails at once, and the store tries to connect again every few seconds.
class Store {
public:
    using Clock = std::chrono::steady_clock;

    /// "sqlite:FILE" or "postgresql://...". Makes the tables that are missing.
    explicit Store(const std::string& database);
    ~Store();

    boost::asio::awaitable<void> AddAccount(const std::string& userId, const std::string& tokenHash);
    boost::asio::awaitable<std::optional<std::string>> FindAccount(const std::string& tokenHash,
                                                                   Clock::time_point waitUntil = LeaseEnd());

    /// Until when a request that comes now may wait for the database's connections while they are all busy. Its calls
    /// share that one wait, each taking what the ones before it left.
    static Clock::time_point LeaseEnd();

    /// Records are JSON. Each keeps its order beside it, a number that each of its writes raises by one. A write lands
    /// only where the order is still the one that it found, or holds the record while it is made, so that writes at
    /// once all land, one after another, and one that failed, and may still land, never undoes one that came after it.
    boost::asio::awaitable<std::optional<std::string>> GetRecord(Collection collection, const std::string& userId,
                                                                 Clock::time_point waitUntil = LeaseEnd());
    boost::asio::awaitable<void> SetUser(const std::string& userId, const std::string& record,
                                         Clock::time_point waitUntil = LeaseEnd());
    boost::asio::awaitable<void> SetPlayer(const std::string& userId, int rating, const std::string& record,
                                           Clock::time_point waitUntil = LeaseEnd());

    /// A record as a write leaves it, and a player's rating.
    struct Written {
        std::string record;
        int rating = 0;
    };
    /// What a write makes of the record that it finds, if any. It may throw a `Refusal` to refuse the write, which
    /// then changes nothing, and the call throws it again; any other exception fails the call as the database's would.
    using Change = std::function<Written(const std::optional<std::string>& found)>;
    /// Makes the change on the record that is stored, which other writes wait for meanwhile, and again on the one
    /// that it finds when another write made the record meanwhile, within the call's time. The change may still be
    /// made after the call has failed for its request's time, so it holds what it uses rather than refers to it.
    boost::asio::awaitable<void> ChangeRecord(Collection collection, const std::string& userId, Change change,
                                              Clock::time_point waitUntil = LeaseEnd());
    /// The ids and records of the `last` highest ratings from `min` to `max`, lowest first, with ties by id. With
    /// PostgreSQL the queries of all the requests on that loop travel one after another on a connection of its own.
    boost::asio::awaitable<std::vector<std::pair<std::string, std::string>>> QueryPlayers(
        int min, int max, int last, Clock::time_point waitUntil = LeaseEnd());

    /// Drops it when the player has opted out.
    boost::asio::awaitable<void> AddEvent(const std::string& player, const std::string& name,
                                          const std::string& parameters);
    /// Opting out also deletes the player's events.
    boost::asio::awaitable<void> OptOut(const std::string& player);
    boost::asio::awaitable<bool> HasOptedOut(const std::string& player);
    boost::asio::awaitable<void> AddFormRow(const std::string& form, const std::string& fields);

    /// From any thread, at once, as the server stops: the calls under way end, their connections to the database cut,
    /// and every call that waits or comes fails. Nothing waits for the database.
    void Stop();
    /// Stops, and waits for what the store's threads still do, so that none of them hands anything to an event loop
    /// afterwards. A connection that is being made gives up within its time.
    void Close();

    /// For an operator's tools and for tests, off the event loops and with no time limit in PostgreSQL: runs a
    /// statement and gives the number that it selects, if any.
    long long Execute(const std::string& statement);

private:
    struct Connections;
    std::unique_ptr<Connections> connections;
};

}  // namespace Brennik::Server
