/*
 * Answers sign-ins and requests on the tree of user and player records, which the store keeps as
 * JSON text. AccessData finds the account by the hash of the request's token, and the path then
 * chooses between a query, a read and a write. A write sends the whole record that it would leave
 * through Checked, even when it changes a single field.
 */
#include "server/data_routes.h"

#include <charconv>
#include <numeric>
#include <span>
#include <vector>

#include "engine/core/node_map.h"
#include "server/secrets.h"

namespace Brennik::Server {
namespace {

using Steps = std::span<const std::string>;

constexpr int LongestQuery = 200;
constexpr size_t LongestText = 128;  // bytes
constexpr int MostShares = 16;

bool IsInteger(const Node& node) {
    return node.IsNumber() && node.AsDouble() == double(TruncateToInt(node.AsDouble()));
}

bool IsShortText(const Node& node) { return node.IsText() && node.AsText().size() <= LongestText; }

bool IsStats(const Node& stats) {
    const Node& shares = stats["hitDistribution"];
    return stats.Size() == 3 && stats["hitRate"].IsNumber() && stats["aimSpeed"].IsNumber() && shares.IsList() &&
           shares.Size() <= MostShares && std::ranges::all_of(shares.Items(), &Node::IsNumber);
}

// The eight entries are two texts, five whole numbers and the stats, so one more key is refused. A
// new field needs its own check and a higher count.
bool IsPlayer(const Node& player) {
    const auto isInteger = [&](const char* key) { return IsInteger(player[key]); };
    return player.Size() == 8 && IsShortText(player["name"]) && IsShortText(player["country"]) &&
           std::ranges::all_of(std::array{"sponkler", "rank", "score", "rating", "matchesRecorded"}, isInteger) &&
           IsStats(player["stats"]);
}

bool IsUser(const Node& user) { return user.Size() == 1 && IsShortText(user["timestamp"]); }

boost::asio::awaitable<Node> RecordOf(Store& store, Collection collection, const std::string& id,
                                      Store::Clock::time_point waitUntil) {
    co_return ParseJson((co_await store.GetRecord(collection, id, waitUntil)).value_or("null")).value_or(Node());
}

// The result is a reference into the node passed in, which must outlive it. AccessData uses it up
// within the expression that holds the record.
const Node& Below(const Node& node, Steps steps) {
    return steps.empty() ? node : Below(node[steps[0]], steps.subspan(1));
}

/// `node` with `value` in the place that the steps lead to. Null deletes.
Node Replaced(Node node, Steps steps, Node value) {
    if (steps.empty()) return value;
    if (!node.IsMap()) node = Node::Map();
    // The inner call works on a copy of the child. For the steps stats and hitRate and the value
    // 0.5 it returns the stats with the new rate, which the next line puts back under stats.
    value = Replaced(node[steps[0]], steps.subspan(1), std::move(value));
    // Only the last place is deleted: a map that loses its last entry this way stays, as an empty
    // one.
    value.IsNull() ? node.Erase(steps[0]) : void(node.Set(steps[0], std::move(value)));
    return node;
}

int IntegerParameter(const Request& request, const std::string& name) {
    const auto found = request.query.find(name);
    Require(found != request.query.end(), Refusal::BadRequest, "a query needs min, max and last");
    const std::string_view text = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // from_chars fails on an empty text and on a number too large for an int. It stops at the x of
    // 12x without an error, which the second test catches.
    Require(error == std::errc() && end == text.end(), Refusal::BadRequest, "min, max and last are whole numbers");
    return value;
}

boost::asio::awaitable<Reply> QueryPlayers(const Request& request, Store& store, Store::Clock::time_point waitUntil) {
    const int last = IntegerParameter(request, "last");
    Require(last >= 1 && last <= LongestQuery, Refusal::BadRequest, "last is from 1 to 200");
    const int min = IntegerParameter(request, "min");
    const int max = IntegerParameter(request, "max");
    const auto players = co_await store.QueryPlayers(min, max, last, waitUntil);
    std::string json = "{";
    // Each player takes two quotes, a colon and a comma besides its texts. One with an id of 5
    // bytes and a record of 100 reserves 2 + 5 + 100 + 4 = 111 and fills 110, as the first has no
    // comma.
    json.reserve(std::accumulate(players.begin(), players.end(), size_t(2), [](size_t size, const auto& player) {
        return size + player.first.size() + player.second.size() + 4;
    }));
    for (const auto& [id, record] : players) {
        if (json.size() > 1) json += ',';
        json.append("\"").append(id).append("\":").append(record);
    }
    json += '}';
    co_return Reply{std::move(json)};
}

/// The record for the store, or a refusal when it isn't one that the game could have made.
Store::Written Checked(Collection collection, const Node& record) {
    if (collection == Collection::Users) {
        Require(IsUser(record), Refusal::Forbidden, "that would leave no valid user record");
        return {ToJsonText(record)};
    }
    Require(IsPlayer(record), Refusal::Forbidden, "that would leave no valid player record");
    return {ToJsonText(record), record["rating"].AsInt()};
}

boost::asio::awaitable<Reply> Write(const Request& request, Store& store, Collection collection, const std::string& id,
                                    Steps inside, Store::Clock::time_point waitUntil) {
    const Node value = JsonBody(request);
    if (inside.empty()) {
        const Store::Written written = Checked(collection, value);
        if (collection == Collection::Users) {
            co_await store.SetUser(id, written.record, waitUntil);
        } else {
            co_await store.SetPlayer(id, written.rating, written.record, waitUntil);
        }
        co_return Reply{"true"};
    }
    // Made again on the record that another write left, when one came between, and it may be made once this request
    // has been answered, so it holds what it uses.
    co_await store.ChangeRecord(
        collection, id,
        [collection, inside = std::vector(inside.begin(), inside.end()),
         value](const std::optional<std::string>& found) {
            // An absent record starts as null. A timestamp alone then makes a whole user, but a
            // score alone is one entry of a player's eight and is refused, as is deleting a
            // player's score, which leaves seven.
            return Checked(collection, Replaced(ParseJson(found.value_or("null")).value_or(Node()), inside, value));
        },
        waitUntil);
    co_return Reply{"true"};
}

}  // namespace

boost::asio::awaitable<Reply> SignIn(Store& store) {
    const std::string id = RandomHex(12);
    const std::string token = RandomHex(32);
    // The store gets only the token's hash, so the token itself goes out in this reply and can't
    // be read back later.
    co_await store.AddAccount(id, HashOfSecret(token));
    co_return Reply{ToJsonText(MapOf({{"id", id}, {"token", token}}))};
}

boost::asio::awaitable<Reply> AccessData(const Request& request, Store& store, const Config& config) {
    // The steps point into the request's path, so the request must live until the reply is made.
    // The path must hold at least the two steps that are dropped here.
    const Steps steps = Steps(request.path).subspan(2);
    const bool isRead = request.method == "GET";
    // Answered before the account is looked up, so it needs neither a token nor the database.
    if (isRead && steps.size() == 1 && steps[0] == "environment") co_return Reply{ToJsonText(config.environment)};
    // The account's lookup, a record's read and its write share one wait for the database's connections.
    const Store::Clock::time_point waitUntil = Store::LeaseEnd();

    const std::optional<std::string> user = co_await store.FindAccount(HashOfSecret(request.token), waitUntil);
    Require(user.has_value(), Refusal::Unauthorized, "sign in first");
    Require(!steps.empty() && (steps[0] == "users" || steps[0] == "players"), Refusal::Forbidden, "permission denied");
    const Collection collection = steps[0] == "users" ? Collection::Users : Collection::Players;
    const bool isPublic = isRead && collection == Collection::Players;
    if (isPublic && steps.size() == 1) co_return co_await QueryPlayers(request, store, waitUntil);

    // The size is tested first, as the next test reads the second step. Any account may read any
    // player, while users' records and all writes need the account's own id.
    Require(steps.size() > 1 && (isPublic || steps[1] == *user), Refusal::Forbidden, "permission denied");
    if (!isRead) co_return co_await Write(request, store, collection, *user, steps.subspan(2), waitUntil);
    co_return Reply{ToJsonText(Below(co_await RecordOf(store, collection, steps[1], waitUntil), steps.subspan(2)))};
}

}  // namespace Brennik::Server
